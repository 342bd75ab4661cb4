#include "TestTimeouts.h"
#include "network/net/RepliesReadAside.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTest>

#include <atomic>

namespace {

QSemaphore ending;
std::atomic<bool> readFinished{false};

// A large reply, as a whole office of lawyers comes.
QByteArray largeReply()
{
    QJsonArray lawyers;
    for (int i = 0; i < 20000; ++i)
        lawyers.append(QJsonObject{{"allUserId", QString::number(i)}, {"realname", "律师"}, {"letter", "L"}});
    return QJsonDocument(QJsonObject{{"lawyerList", lawyers}}).toJson(QJsonDocument::Compact);
}

// A read under way as the application object goes (the program quits while
// a search's answer is read): whether it was over by the time the
// application object was gone, before the program's statics go.
bool aReadUnderWayAtTheEndFinishes(int argc, char **argv)
{
    const QByteArray reply = largeReply();
    {
        QCoreApplication app(argc, argv);
        auto *aside = new RepliesReadAside(&app);
        aside->read(
            [&reply] {
                ending.acquire();
                const bool read = QJsonDocument::fromJson(reply).isObject();
                readFinished = read;
                return QVariant(read);
            },
            [](const QVariant &) {});
        // Called first as the application object goes, the routines run
        // latest first: the read starts its work only then.
        qAddPostRoutine([] { ending.release(); });
    }
    return readFinished;
}

} // namespace

// The threads that read replies aside stop with the application object: a
// read still running then is finished (or dropped if not yet started), and
// none runs on while the program's end destroys what it uses.
class tst_ReadsAsideAtTheEnd final : public QObject
{
    Q_OBJECT

public:
    explicit tst_ReadsAsideAtTheEnd(bool finished) : m_finished(finished) {}

private slots:
    void aReadUnderWayEndsWithTheApplication() { QVERIFY(m_finished); }

private:
    bool m_finished;
};

int main(int argc, char **argv)
{
    const bool finished = aReadUnderWayAtTheEndFinishes(argc, argv);
    QCoreApplication app(argc, argv);
    tst_ReadsAsideAtTheEnd test(finished);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ReadsAsideAtTheEnd.moc"
