#include "ui/update/DialConnectUnit.h"

#include <QNetworkInformation>

bool ConnectInternet()
{
    // Loaded once; the backend then follows the system's changes by itself.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = QNetworkInformation::instance();
    return !loaded || !information
           || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}
