#pragma once

#include <QString>

// Numbers the requests of a view whose answers can be overtaken by newer
// requests (quick day, month or filter changes). Each request carries its
// number as userData; an answer is current only when it carries the newest.
// An answer without a number (a handler called from outside a reply) is
// taken as it comes.
class RequestGeneration final
{
public:
    QString next() { return QString::number(++m_current); }
    QString current() const { return QString::number(m_current); }
    bool isCurrent(const QString &token) const { return token.isEmpty() || token == current(); }

private:
    int m_current = 0;
};
