#pragma once

// Helpers of the preview and printing tests and the benchmark: running a pass of the print
// preview to its end, answering the save dialog and reading a PDF file back.

#include "TestSupport.h"
#include "ui/output/PrintPreview.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>

namespace TestSupport {

// Lets the pass run to its end: one step per turn of the event loop. The bound is a count of
// turns, far above what any report needs.
inline bool WaitReady(TPrintPreview *preview)
{
    for (int turn = 0; turn < 1000000 && preview->State() == TPrintPreview::psBusy; ++turn)
        QCoreApplication::processEvents();
    return preview->State() == TPrintPreview::psReady;
}

struct TRun {
    int Status = -1;
    QString Output;
};

// Runs a program to its end and returns its exit status with its output and errors.
inline TRun Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The text of a PDF file in its layout, as pdftotext reads it.
inline QString PdfText(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Answers the next save dialog with a file name as typed. The name goes straight into the
// name field and the dialog closes at once: the dialog's own selection of the proposed name
// arrives later, once its folder has been read, and must not overwrite what was typed.
inline void AnswerSaveDialog(const QString &typed)
{
    AnswerNextDialog<QFileDialog>([typed](QFileDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        static_cast<QDialog *>(d)->done(QDialog::Accepted);
    });
}

} // namespace TestSupport
