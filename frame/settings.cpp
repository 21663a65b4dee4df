/*
 * Turns the build-time address values into QStrings, reading each as UTF-16 text anew on every
 * call.
 */
#include "frame/settings.h"

#include "buildsettings.h"

namespace lm::settings {

QString ownSiteAddress() { return QString::fromUtf16(values::ownSite); }
QString firstFanSiteAddress() { return QString::fromUtf16(values::firstFanSite); }
QString secondFanSiteAddress() { return QString::fromUtf16(values::secondFanSite); }
QString webmasterAddress() { return QString::fromUtf16(values::webmaster); }

} // namespace lm::settings
