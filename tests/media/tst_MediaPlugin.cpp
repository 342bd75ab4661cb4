/*
 * Builds an AVI clip and a WAV tone byte by byte, writes them to a temporary folder and plays them
 * through the probe and sound player that Media::factory() hands out. The helpers in the anonymous
 * namespace nest: Riff writes numbers and tags, chunk() and list() wrap them, aviVideo() and
 * wavSound() return whole files. The factory pointer is fetched in initTestCase(), so the other
 * tests depend on that step having passed. Results come back through callbacks that fill local
 * variables, which the tests poll with QTRY macros while events run.
 */
#include "TestTimeouts.h"
#include "common/Media.h"
#include "common/MediaFactory.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <functional>

namespace {

// Little-endian writers of the RIFF files below.
class Riff
{
public:
    // Writes straight into the caller's array, which has to outlive this object.
    explicit Riff(QByteArray &bytes) : m_stream(&bytes, QIODevice::WriteOnly)
    {
        // QDataStream is big-endian by default, which would turn every RIFF size and number
        // around.
        m_stream.setByteOrder(QDataStream::LittleEndian);
    }
    // Copies exactly four bytes with no length prefix, so shorter names carry their space, as in
    // "DIB " and "fmt ".
    void tag(const char *fourcc) { m_stream.writeRawData(fourcc, 4); }
    void u32(quint32 value) { m_stream << value; }
    void u16(quint16 value) { m_stream << value; }
    void raw(const QByteArray &data) { m_stream.writeRawData(data.constData(), int(data.size())); }

private:
    QDataStream m_stream;
};

QByteArray chunk(const char *fourcc, const QByteArray &data)
{
    QByteArray bytes;
    Riff riff(bytes);
    riff.tag(fourcc);
    // The size counts the data alone, without the eight header bytes or the pad byte. Three bytes
    // of data give a size of 3 and a chunk of 12 bytes.
    riff.u32(quint32(data.size()));
    riff.raw(data);
    if (data.size() % 2)
        riff.raw(QByteArray(1, '\0'));
    return bytes;
}

// A list is a chunk whose data opens with a four-byte list type, so the size written by chunk()
// includes those four bytes.
QByteArray list(const char *type, const char *listType, const QByteArray &data)
{
    return chunk(type, QByteArray(listType, 4) + data);
}

// An uncompressed AVI of frames one-colour frames of width x height at fps
// frames a second: small enough to write here, and a real video to a player.
QByteArray aviVideo(int width, int height, int frames, int fps, QColor colour)
{
    // Bitmap rows fill up to a multiple of four bytes. A width of 32 needs 96 bytes and gets no
    // padding; a width of 5 needs 15 and gets 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int frameBytes = rowBytes * height;
    QByteArray avih;
    {
        Riff r(avih);
        // Microseconds per frame, 100000 at 10 frames a second. fps must not be zero.
        r.u32(quint32(1000000 / fps));
        r.u32(quint32(frameBytes * fps));
        r.u32(0);
        r.u32(0x10); // an index follows
        r.u32(quint32(frames));
        r.u32(0);
        r.u32(1);
        r.u32(quint32(frameBytes));
        r.u32(quint32(width));
        r.u32(quint32(height));
        for (int i = 0; i < 4; ++i)
            r.u32(0);
    }
    QByteArray strh;
    {
        Riff r(strh);
        r.tag("vids");
        r.tag("DIB ");
        r.u32(0);
        r.u16(0);
        r.u16(0);
        r.u32(0);
        // Scale 1 with rate fps: the length is frames / fps, so 10 frames at 10 a second last one
        // second.
        r.u32(1);
        r.u32(quint32(fps));
        r.u32(0);
        r.u32(quint32(frames));
        r.u32(quint32(frameBytes));
        r.u32(0xffffffff);
        r.u32(0);
        r.u16(0);
        r.u16(0);
        r.u16(quint16(width));
        r.u16(quint16(height));
    }
    QByteArray strf;
    {
        Riff r(strf);
        r.u32(40);
        r.u32(quint32(width));
        // A positive height means rows stored from the bottom up. The frame has one colour, so the
        // order of its rows makes no difference.
        r.u32(quint32(height));
        r.u16(1);
        r.u16(24);
        r.u32(0); // uncompressed
        r.u32(quint32(frameBytes));
        for (int i = 0; i < 4; ++i)
            r.u32(0);
    }
    QByteArray row;
    // A 24-bit bitmap pixel is stored as blue, green, red.
    for (int x = 0; x < width; ++x)
        row.append(char(colour.blue())).append(char(colour.green())).append(char(colour.red()));
    row += QByteArray(rowBytes - row.size(), '\0');
    const QByteArray frame = row.repeated(height);

    QByteArray movi;
    QByteArray index;
    Riff entries(index);
    for (int i = 0; i < frames; ++i) {
        entries.tag("00db");
        entries.u32(0x10); // a key frame
        // Taken before the frame is appended, and counted from the "movi" tag. With frames of 2304
        // bytes the first offset is 4 and the second 4 + 8 + 2304 = 2316.
        entries.u32(quint32(4 + movi.size()));
        entries.u32(quint32(frameBytes));
        movi += chunk("00db", frame);
    }
    const QByteArray hdrl =
        list("LIST", "hdrl",
             chunk("avih", avih) + list("LIST", "strl", chunk("strh", strh) + chunk("strf", strf)));
    return list("RIFF", "AVI ", hdrl + list("LIST", "movi", movi) + chunk("idx1", index));
}

// A quarter of a second of a 440 Hz tone, 16-bit mono PCM.
QByteArray wavSound()
{
    constexpr int kRate = 8000;
    QByteArray samples;
    Riff s(samples);
    // Gives 2000 samples, or 110 full waves. The sine goes through qint16 first because converting
    // a negative double directly to an unsigned type is undefined.
    for (int i = 0; i < kRate / 4; ++i)
        s.u16(quint16(qint16(8000 * qSin(2 * M_PI * 440 * i / kRate))));
    QByteArray format;
    Riff f(format);
    f.u16(1);
    f.u16(1);
    f.u32(kRate);
    // Bytes a second: 8000 samples of two bytes make 16000. The next value is the size of one mono
    // sample in bytes.
    f.u32(kRate * 2);
    f.u16(2);
    f.u16(16);
    return list("RIFF", "WAVE", chunk("fmt ", format) + chunk("data", samples));
}

// A short write counts as failure. The file closes on return, so the bytes are flushed before the
// path is handed to a player.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The media library as the program loads it, beside the test program, with
// a video and a sound written here.
class tst_MediaPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeTellsLengthAndFirstFrame();
    void unreadableVideoFails();
    void soundEndsOnceAndOnlyWhenNotStopped();

private:
    QTemporaryDir m_dir;
    // Borrowed from the library; the test never deletes it.
    MediaFactory *m_media = nullptr;
};

void tst_MediaPlugin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_media = Media::factory();
    QVERIFY2(m_media, "the media library lies beside the test program");
}

void tst_MediaPlugin::probeTellsLengthAndFirstFrame()
{
    const QString path = m_dir.filePath("clip.avi");
    const QColor colour(220, 30, 60);
    QVERIFY(writeFile(path, aviVideo(32, 24, 10, 10, colour)));
    std::unique_ptr<VideoProbe> probe = m_media->createVideoProbe();
    // Starts below zero, so the wait below cannot take the initial value for a reported length.
    qint64 durationMs = -1;
    QVector<QImage> frames;
    QString failure;
    VideoProbeCallbacks callbacks;
    callbacks.duration = [&](qint64 ms) {
        durationMs = ms;
    };
    callbacks.firstFrame = [&](const QImage &frame) {
        frames << frame;
    };
    callbacks.failed = [&](const QString &reason) {
        failure = reason;
    };
    probe->probe(path, callbacks);
    // Waits for either outcome, so a refused video ends the wait at once and the next line prints
    // its reason instead of a bare timeout.
    QTRY_VERIFY((durationMs > 0 && !frames.isEmpty()) || !failure.isEmpty());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Ten frames at ten a second make 1000 ms; the tolerance is the length of one frame.
    QVERIFY2(qAbs(durationMs - 1000) <= 100, qPrintable(QString::number(durationMs)));
    QCOMPARE(frames.first().size(), QSize(32, 24));
    const QColor middle = frames.first().pixelColor(16, 12);
    // Leaves eight steps per channel for colour conversion: a red of 220 passes from 212 to 228.
    QVERIFY2(qAbs(middle.red() - colour.red()) <= 8 && qAbs(middle.green() - colour.green()) <= 8 &&
                 qAbs(middle.blue() - colour.blue()) <= 8,
             qPrintable(middle.name()));
    // One first frame, however long the video keeps playing.
    TestEnv::settle(500);
    // A repeated call during the wait would have made this 2.
    QCOMPARE(frames.size(), 1);
    probe->stop();
}

void tst_MediaPlugin::unreadableVideoFails()
{
    const QString path = m_dir.filePath("not-a-video.mp4");
    // A fixed pattern, the same on every run: the first bytes are 13 and 151, and the file has no
    // container header.
    QByteArray noise(8192, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QVERIFY(writeFile(path, noise));
    std::unique_ptr<VideoProbe> probe = m_media->createVideoProbe();
    bool failed = false;
    bool framed = false;
    VideoProbeCallbacks callbacks;
    callbacks.firstFrame = [&](const QImage &) {
        framed = true;
    };
    callbacks.failed = [&](const QString &) {
        failed = true;
    };
    probe->probe(path, callbacks);
    QTRY_VERIFY(failed);
    QVERIFY(!framed);
}

void tst_MediaPlugin::soundEndsOnceAndOnlyWhenNotStopped()
{
    const QString path = m_dir.filePath("voice.wav");
    QVERIFY(writeFile(path, wavSound()));
    std::unique_ptr<SoundPlayer> player = m_media->createSoundPlayer();
    // Played to its end (or refused by a machine without a sound device).
    int ends = 0;
    player->play(path, [&] { ++ends; });
    QTRY_COMPARE(ends, 1);
    // Time for a second end call to show up, if one were made.
    TestEnv::settle(500);
    QCOMPARE(ends, 1);

    // Replaced and stopped sounds end unannounced.
    int replacedEnds = 0;
    int stoppedEnds = 0;
    // No events run between these three calls, so the second play() replaces the first sound while
    // it has barely begun, and stop() then ends the second.
    player->play(path, [&] { ++replacedEnds; });
    player->play(path, [&] { ++stoppedEnds; });
    player->stop();
    // The tone lasts 250 ms, so an end call from either sound would have come well within this
    // wait.
    TestEnv::settle(1500);
    QCOMPARE(replacedEnds, 0);
    QCOMPARE(stoppedEnds, 0);
}

QTEST_MAIN(tst_MediaPlugin)
#include "tst_MediaPlugin.moc"
