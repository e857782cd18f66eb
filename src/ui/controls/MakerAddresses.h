#pragma once

#include <QString>

// The maker's addresses, in one place for the about dialog, the web-site command and the link
// labels.
inline const QString VelmoraWebAddress = QStringLiteral("https://www.velmora.de/");
inline const QString VelmoraMailAddress = QStringLiteral("info@velmora.de");
