#pragma once

#include <QString>

// Values fixed when the program is built (CMake cache variables).
namespace lm::settings {

QString ownSiteAddress();
QString firstFanSiteAddress();
QString secondFanSiteAddress();
QString webmasterAddress();

} // namespace lm::settings
