/*
 * Runs the CSV export as a dialog sequence: choose a file, confirm replacing an existing one,
 * write the grid, then report success or offer to open the file. Each refusal or failure returns
 * early with an empty name.
 */
#include "ui/output/ExportCSV.h"

#include "core/data/GridCSV.h"
#include "ui/platform/MessageDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QUrl>

QString ExportCSV(const QString &proposedName, const TStringGridData &grid, bool askToOpen,
                  QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Daten exportieren..."), QString(),
                       QStringLiteral("CSV-Format (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks before it replaces a file; the dialog must not ask a second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();

    // This adjusted name is the one checked for existence, written and returned, not the raw
    // dialog selection.
    const QString fileName = WithCsvExtension(dialog.selectedFiles().constFirst());
    if (QFileInfo::exists(fileName)
        && MessageDlg(QStringLiteral("Es existiert bereits eine Datei unter diesem Namen! Soll "
                                     "diese Datei überschrieben werden?"),
                      TMsgDlgType::mtWarning, mbYesNo, parent) != mbYes)
        return QString();

    // The success box is shown only when opening is not offered, so the user sees one closing
    // dialog. A write failure has already shown its error box here.
    if (!SaveGridAsCSV(grid, fileName, !askToOpen, parent))
        return QString();
    if (askToOpen
        && MessageDlg(QStringLiteral("Soll die exportierte Datei jetzt geöffnet werden?"),
                      TMsgDlgType::mtConfirmation, mbYesNo, parent) == mbYes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    // The name is returned even if the user declines to open the file or the desktop cannot open
    // it.
    return fileName;
}

bool SaveGridAsCSV(const TStringGridData &grid, const QString &fileName, bool showMessage,
                   QWidget *parent)
{
    QString error;
    bool saved = false;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        saved = WriteGridAsCSV(grid, fileName, &error);
    }
    if (!saved) {
        MessageDlg(error, TMsgDlgType::mtError, mbOKOnly, parent);
        return false;
    }
    if (showMessage)
        MessageDlg(QStringLiteral("Die Daten wurden als CSV-Datei gespeichert."),
                   TMsgDlgType::mtInformation, mbOKOnly, parent);
    return true;
}
