/*
 * Runs an external PDF tool, one child process per request, and reports the results by signal.
 * Each request gets its process from newTool, connects its own handlers and only then calls start,
 * so no early signal is missed. The finished handler evaluates the run and lets go of the process.
 * Requests may overlap; they share the program path and m_pageCount, which holds the count that
 * arrived last.
 */
#include "case/PdfMuTool.h"

#include "common/Global.h"
#include "common/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QProcess>

PdfMuTool::PdfMuTool() : m_program(QCoreApplication::applicationDirPath() + QStringLiteral("/tools/mutool"))
{}

PdfMuTool *PdfMuTool::instance()
{
    // Built on the first call, which must come after the QCoreApplication exists, since the
    // constructor asks for its folder.
    static PdfMuTool tool;
    return &tool;
}

QProcess *PdfMuTool::newTool()
{
    auto *process = new QProcess(this);
    connect(process, &QProcess::readyReadStandardError, process, [process] {
        qCDebug(lcApp) << "OnReadyReadStandardError = " << process->readAllStandardError();
    });
    connect(process, &QProcess::stateChanged, process,
            [](QProcess::ProcessState state) { qCDebug(lcApp) << "stateChanged = " << state; });
    // A tool that cannot start never finishes: let go of it here.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        // Other ends, a crash included, also raise finished, whose handler deletes the process.
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    return process;
}

void PdfMuTool::start(QProcess *process, const QStringList &arguments)
{
    process->start(m_program, arguments, QIODevice::ReadOnly);
}

int PdfMuTool::parsePageCount(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.startsWith(QLatin1String("Pages:")))
            continue;
        bool ok = false;
        // "Pages: 12" leaves " 12" after the six characters and gives 12. "Pages: x" gives 0,
        // while -1 is kept for output without such a line.
        const int count = line.mid(6).trimmed().toInt(&ok, 10);
        return ok ? count : 0;
    }
    return -1;
}

bool PdfMuTool::countPages(const QString &pdfPath)
{
    QProcess *process = newTool();
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process, pdfPath] {
                process->deleteLater();
                // Read in one piece after the end, so a line is never parsed half received.
                const int count = parsePageCount(QString::fromUtf8(process->readAllStandardOutput()));
                qCDebug(lcApp) << "num ---> " << count;
                if (count < 0)
                    return;
                // Stored before the signal, so a slot that asks pageCount() gets this count. A run
                // without a count leaves the earlier one in place.
                m_pageCount = count;
                emit SigPdfCountPages(pdfPath, count);
            });
    start(process, {QStringLiteral("info"), pdfPath});
    return true;
}

QString PdfMuTool::extractPages(const QString &sourcePath, const QString &outputPath, int startPage,
                                int endPage)
{
    if (sourcePath.isEmpty()) {
        Global::showErrorTip(tr("请选择文件"));
        return QString();
    }
    if (outputPath.isEmpty())
        return QString();
    // Pages 4 to 4 ask for a single page. 0 to 5 pass this check and are refused by the next one.
    // Whether the document has that many pages is not checked here.
    if (endPage < startPage) {
        Global::showErrorTip(tr("开始页数比结束页数大"));
        return QString();
    }
    if (startPage <= 0) {
        Global::showErrorTip(tr("页数从1开始"));
        return QString();
    }
    // A file left by an earlier run must never pass for this one's.
    QFile::remove(outputPath);
    // Pages 2 to 5 become "2-5".
    const QString range = QStringLiteral("%1-%2").arg(startPage).arg(endPage);
    QProcess *process = newTool();
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process, outputPath](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                emit SigExtractFinished(outputPath, status == QProcess::NormalExit && exitCode == 0 &&
                                                        QFile::exists(outputPath));
            });
    // A tool that fails to start raises no finished, so this gives the request its one report.
    // Depending on the platform it can come from within start, before extractPages has returned
    // the path.
    connect(process, &QProcess::errorOccurred, this, [this, outputPath](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit SigExtractFinished(outputPath, false);
    });
    start(process, {QStringLiteral("merge"), QStringLiteral("-o"), outputPath, sourcePath, range});
    return outputPath;
}
