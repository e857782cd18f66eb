#pragma once

#include "ui/controls/VLMLinkLabel.h"

// A link label that opens its web address in the desktop's default browser after the owner's
// click handler has run. It starts with the maker's web site as address and caption.
class TVLMUrlLabel : public TVLMLinkLabel {
    Q_OBJECT
public:
    explicit TVLMUrlLabel(QWidget *parent = nullptr);

    QString Url;

protected:
    void Opened() override;
};
