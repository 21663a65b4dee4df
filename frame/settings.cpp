#include "settings.h"

namespace lm::settings {

QString ownSiteAddress() { return QStringLiteral(MARVOLIN_OWN_SITE); }
QString firstFanSiteAddress() { return QStringLiteral(MARVOLIN_FAN_SITE_1); }
QString secondFanSiteAddress() { return QStringLiteral(MARVOLIN_FAN_SITE_2); }
QString webmasterAddress() { return QStringLiteral(MARVOLIN_WEBMASTER); }

} // namespace lm::settings
