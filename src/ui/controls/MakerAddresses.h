#pragma once

#include <QString>

// The maker's addresses, in one place for the about dialog, the web-site command and the link
// labels.
inline const QString VelmoraWebAddress = QStringLiteral("https://www.velmora.de/");
inline const QString VelmoraMailAddress = QStringLiteral("info@velmora.de");
// The update check's buttons: the product page and the setup file of the current release.
inline const QString MorvaProductPage = QStringLiteral("https://www.velmora.de/morva/");
inline const QString MorvaDownloadAddress = QStringLiteral("https://www.velmora.de/downloads/morva1_setup_x64.exe");
