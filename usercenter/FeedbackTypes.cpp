/*
 * Turns type codes into names and visible chips, with the code one above the index: code "3" is
 * names.at(2) and chips[2].
 */
#include "usercenter/FeedbackTypes.h"

#include <QLabel>
#include <QStringList>

QString FeedbackTypes::name(const QString &code)
{
    static const QStringList names{QStringLiteral("功能意见"),   QStringLiteral("界面意见"),
                                   QStringLiteral("您的新需求"), QStringLiteral("服务"),
                                   QStringLiteral("其他"),       QStringLiteral("手机版意见")};
    bool ok = false;
    const int number = code.toInt(&ok);
    // toInt also accepts "01" or "+1"; comparing with the number written back leaves just the
    // plain form.
    return ok && number >= 1 && number <= kCount && code == QString::number(number) ? names.at(number - 1)
                                                                                    : QString();
}

void FeedbackTypes::showChips(QLabel *const (&chips)[kCount], QLabel *nameLabel, const QString &type)
{
    // An empty type splits into one empty part, which matches no chip and has no name. "3,1" shows
    // chips[0] and chips[2] and names code 3.
    const QStringList codes = type.split(QLatin1Char(','));
    for (int i = 0; i < kCount; ++i)
        chips[i]->setVisible(codes.contains(QString::number(i + 1)));
    nameLabel->setText(codes.isEmpty() ? QString() : name(codes.first()));
}
