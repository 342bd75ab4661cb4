#pragma once

#include "im/net/ImServerDefine.h"

#include <QWidget>

class QLabel;

// The chat frame of one conversation. This build keeps the conversation and
// mode it is handed, shows the conversation's name and returns on its back
// button; the chat pane is still being written.
class WigSingalChat final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSingalChat)

public:
    explicit WigSingalChat(QWidget *parent);

    void setConvInfo(const ImServerDefine::ConvInfo &conversation);
    // "singalGroup" with the member panel, "singalC2C" without.
    void setFlag(const QString &mode);

    ImServerDefine::ConvInfo convInfo() const { return m_conversation; }
    QString flag() const { return m_flag; }

signals:
    void signalFanhui();

private:
    ImServerDefine::ConvInfo m_conversation;
    QString m_flag;
    QLabel *m_name;
};
