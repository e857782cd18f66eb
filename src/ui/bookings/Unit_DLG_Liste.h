#pragma once

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;
class QTimer;
class TZConnection;

// The editor of one booking-text list. It works on a copy in its list box and writes the
// list only on "Speichern" (modal result OK); Cancel throws the changes away.
class TDLG_Liste : public QDialog {
    Q_OBJECT
public:
    TDLG_Liste(QWidget *aOwner, const QString &aListeID, const QString &aCaption, TZConnection &aConnection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void SetTabOrder();
    // The selected entry's index, -1 when none is selected.
    int ItemIndex() const;
    bool TextExists(const QString &text) const;
    std::optional<QString> AskNewText(const QString &caption, const QString &text);
    void MoveItem(int from, int to);

    void Button_AddClick();
    void Button_EditClick();
    void Button_UpClick();
    void Button_DownClick();
    void Button_DeleteClick();
    void Button_SaveClick();
    // Kept in step with the selection, and by the timer.
    void UpdateButtonStates();

    QString FListeID;
    TZConnection &FConnection;

    QListWidget *ListBox_Namen = nullptr;
    QPushButton *Button_Add = nullptr;
    QPushButton *Button_Edit = nullptr;
    QPushButton *Button_Up = nullptr;
    QPushButton *Button_Down = nullptr;
    QPushButton *Button_Delete = nullptr;
    QPushButton *Button_Save = nullptr;
    QPushButton *Button_Cancel = nullptr;
    QTimer *Timer1 = nullptr;
};
