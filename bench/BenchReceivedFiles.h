#pragma once

#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class QWidget;
class WigChatWidget;

// The chat pane given one history page of 20 files a peer sent after the
// sign-in, with the user's record of received files holding a number of
// files: what the page costs must not grow with the files received over the
// years. The user's folder lies in a folder of the bench's own.
class ReceivedFilesBench final
{
public:
    ReceivedFilesBench();
    ~ReceivedFilesBench();
    ReceivedFilesBench(const ReceivedFilesBench &) = delete;
    ReceivedFilesBench &operator=(const ReceivedFilesBench &) = delete;

    QWidget *shown() const;
    // The chat opened afresh, without rows.
    void clear();
    // A record of count received files, read as the sign-in reads it.
    void fill(int count);
    // One history page of the peer's files.
    void step();

private:
    QTemporaryDir m_data;
    std::unique_ptr<WigChatWidget> m_pane;
    uint64_t m_next = 1;
};
