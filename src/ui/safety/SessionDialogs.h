#pragma once

#include "core/session/DatabaseSession.h"

class QWidget;

// The warning of a start that finds the database file plain although the run before began
// protected: that run did not end normally.
QString UnprotectedNotice();

// The database session's questions and messages at start-up, answered in dialogs over the
// main window: the password prompt, the notice about an unprotected file with the protection
// dialog, error boxes and the wait window for long work.
class TSessionDialogs : public TSessionUser {
public:
    explicit TSessionDialogs(QWidget *aOwner) : FOwner(aOwner) {}

    QString AskPassword() override;
    std::optional<QString> AskProtectAgain() override;
    void ShowError(const QString &message) override;
    void RunLong(const QString &text, const std::function<void()> &work) override;

private:
    QWidget *FOwner;
};
