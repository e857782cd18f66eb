#pragma once

#include "ui/controls/VLMLinkLabel.h"

// A link label that opens a new message to its address in the desktop's mail program after
// the owner's click handler has run. It starts with the maker's mail address.
class TVLMMailLabel : public TVLMLinkLabel {
    Q_OBJECT
public:
    explicit TVLMMailLabel(QWidget *parent = nullptr);

    // A "mailto:" address.
    QString MailAdress;

protected:
    void Opened() override;
};
