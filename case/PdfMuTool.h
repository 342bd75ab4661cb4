#pragma once

#include <QObject>
#include <QString>

class QProcess;

// The program's one way to the MuPDF command-line tool: the page count of a
// local PDF ("info") and a new PDF made of an inclusive page range of it
// ("merge"). The tool runs as a child process started with an argument list;
// nothing here waits for it. A count arrives through SigPdfCountPages, an
// extraction's end through SigExtractFinished, whoever asked: the object is
// shared by the whole program.
class PdfMuTool final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PdfMuTool)

public:
    static PdfMuTool *instance();

    // The tool: the program folder + "/tools/mutool" unless set (tests
    // point it at a stand-in).
    QString program() const { return m_program; }
    void setProgram(const QString &program) { m_program = program; }

    // Starts counting the pages of pdfPath. True in every case: a tool that
    // cannot start or prints no "Pages:" line simply never reports a count.
    bool countPages(const QString &pdfPath);

    // Checks the range, deletes outputPath and starts writing pages
    // startPage..endPage (counted from 1, both included) of sourcePath into
    // it. Returns outputPath, or "" when nothing was started (a bad range is
    // told to the user). The file may be used only after SigExtractFinished
    // reported it written.
    QString extractPages(const QString &sourcePath, const QString &outputPath, int startPage, int endPage);

    // The count read from the tool's "Pages:" line; -1 before any.
    int pageCount() const { return m_pageCount; }

    // The number after "Pages:" on the first line that starts with it, or -1
    // when no line does. Lines end in "\n"; a "\r" before it is ignored.
    static int parsePageCount(const QString &output);

signals:
    // pdfPath: the file counted, as countPages was given it. The runner is
    // shared: a count may answer another caller's or an earlier question.
    void SigPdfCountPages(QString pdfPath, int count);
    // ok: the tool ended normally with exit code 0 and the file exists.
    void SigExtractFinished(QString outputPath, bool ok);

private:
    PdfMuTool();

    // A tool process that logs its diagnostics and deletes itself when it
    // could not start; the caller connects its own ends, then starts it.
    QProcess *newTool();
    void start(QProcess *process, const QStringList &arguments);

    QString m_program;
    int m_pageCount = -1;
};
