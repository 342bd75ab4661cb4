#pragma once

#include "TestChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Runs the real torvale-devservice program on a free port and talks to it over
// HTTP the way the application does: dispatcher form posts answered with JSON.
class DevServiceProcess final
{
    Q_DISABLE_COPY(DevServiceProcess)

public:
    using Fields = QList<QPair<QString, QString>>;

    // Generous: a waiting test ends as soon as what it waits for happens, and a
    // machine running many tests at once may take seconds to start the service.
    static constexpr int timeoutMs = 30000;

    DevServiceProcess() = default;
    ~DevServiceProcess() { stop(); }

    // The program is built next to the tests' folder.
    static QString program()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../devservice/torvale-devservice");
    }

    // True once the service tells its address; errorString() says why not.
    bool start(const QStringList &options = {})
    {
        m_log.clear();
        m_baseUrl.clear();
        m_errorString.clear();
        m_function = QTest::currentTestFunction();
        m_process.setProgram(program());
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
        m_process.start();
        if (!m_process.waitForStarted(timeoutMs)) {
            m_errorString = program() + QStringLiteral(": ") + m_process.errorString();
            return false;
        }
        m_baseUrl =
            waitForLogLine(QRegularExpression(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)")));
        if (m_baseUrl.isEmpty()) {
            m_errorString = QStringLiteral("no address in the output: ") + QString::fromUtf8(m_log);
            return false;
        }
        return true;
    }

    // For a test's init(): a service with the seeded data for each test
    // function, whatever the functions before it changed. The rows of one
    // function run together and in order, and share one.
    bool startForFunction()
    {
        if (startedForThisFunction())
            return true;
        stop();
        return start();
    }
    bool startedForThisFunction() const
    {
        return m_process.state() == QProcess::Running && m_function == QTest::currentTestFunction();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
    }

    QString baseUrl() const { return m_baseUrl; }
    qint64 processId() const { return m_process.processId(); }
    QByteArray log() const { return m_log; }
    QString errorString() const { return m_errorString; }
    // For requests whose headers or error a test looks at itself.
    QNetworkAccessManager &network() { return m_nam; }

    // The first capture of the pattern in the output, empty when it does not
    // appear in time.
    QString waitForLogLine(const QRegularExpression &pattern)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            m_log += m_process.readAllStandardOutput();
            const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(m_log));
            if (match.hasMatch())
                return match.captured(1);
            m_process.waitForReadyRead(100);
        }
        return QString();
    }

    // Names and values are percent-encoded one by one, as the request layer
    // sends them, so that "&", "=" and "+" in a value arrive unchanged.
    QJsonDocument postForm(const Fields &fields)
    {
        return postForm(QStringLiteral("/vkq/mobile/enter"), fields);
    }

    // The same to one of the service's sites ("/hetong/quorbel/lawyerInfo").
    QJsonDocument postForm(const QString &path, const Fields &fields)
    {
        QUrlQuery form;
        for (const auto &field : fields)
            form.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(field.first)),
                              QString::fromUtf8(QUrl::toPercentEncoding(field.second)));
        form.addQueryItem(QStringLiteral("clientFlag"), QStringLiteral("windows"));
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded;");
        return QJsonDocument::fromJson(
            waitForReply(m_nam.post(request, form.toString(QUrl::FullyEncoded).toUtf8()))->readAll());
    }

    // The body, empty on any failure.
    QByteArray get(const QString &url)
    {
        QNetworkReply *reply = waitForReply(m_nam.get(QNetworkRequest(QUrl(url))));
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }

private:
    // The reply goes with the next event loop pass; read it before then.
    static QNetworkReply *waitForReply(QNetworkReply *reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(timeoutMs);
        reply->deleteLater();
        return reply;
    }

    TestChildProcess m_process;
    // The test function that started it.
    QByteArray m_function;
    QString m_baseUrl;
    QByteArray m_log;
    QString m_errorString;
    QNetworkAccessManager m_nam;
};
