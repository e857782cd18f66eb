#include "ui/controls/VLMMailLabel.h"

#include "ui/controls/MakerAddresses.h"

#include <QDesktopServices>
#include <QUrl>

TVLMMailLabel::TVLMMailLabel(QWidget *parent)
    : TVLMLinkLabel(parent), MailAdress(QStringLiteral("mailto:") + VelmoraMailAddress) {
    setText(VelmoraMailAddress);
    setToolTip(QStringLiteral("Nachricht an Velmora..."));
}

// The desktop's answer is not examined: an address it cannot open shows nothing.
void TVLMMailLabel::Opened() {
    QDesktopServices::openUrl(QUrl(MailAdress));
}
