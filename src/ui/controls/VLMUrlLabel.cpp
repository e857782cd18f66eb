#include "ui/controls/VLMUrlLabel.h"

#include "ui/controls/MakerAddresses.h"

#include <QDesktopServices>
#include <QUrl>

TVLMUrlLabel::TVLMUrlLabel(QWidget *parent) : TVLMLinkLabel(parent), Url(VelmoraWebAddress) {
    setText(Url);
    setToolTip(QStringLiteral("Velmora-Online..."));
}

// The desktop's answer is not examined: an address it cannot open shows nothing.
void TVLMUrlLabel::Opened() {
    QDesktopServices::openUrl(QUrl(Url));
}
