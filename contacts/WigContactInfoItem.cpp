#include "contacts/WigContactInfoItem.h"

#include "common/InputDialog.h"
#include "common/UiUtils.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

const QString CustomLabel = QStringLiteral("自定义");
constexpr int ValueMaxLength = 50;
// The characters a label's box shows before it ends a label in an ellipsis.
constexpr int LabelShownLength = 4;

} // namespace

WigContactInfoItem::WigContactInfoItem(bool first, QWidget *parent) : QWidget(parent), m_first(first)
{
    setObjectName(QStringLiteral("WigContactInfoItem"));
    setFixedHeight(scaleByDpi(32));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_contactItemBg"));
    outer->addWidget(frame);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(9, 0, 9, 0);

    m_combo = new QComboBox(frame);
    m_combo->setObjectName(QStringLiteral("comboBox_ContactItem"));
    // A plain list, whose rows the style sheet draws (Qt's own drop-down rows ignore it).
    m_combo->setView(new QListView(m_combo));
    m_combo->setCursor(Qt::PointingHandCursor);
    // A label of the user's own may be long: the box keeps the width of a
    // few characters, and a label it cannot show whole ends in an ellipsis
    // with the whole label as its tip.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(LabelShownLength);
    auto *line = new QFrame(frame);
    line->setObjectName(QStringLiteral("line_3"));
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background-color: rgba(242, 242, 242,50);"));
    m_value = new QLineEdit(frame);
    m_value->setObjectName(QStringLiteral("lineEdit_contactItem"));
    m_value->setMaxLength(ValueMaxLength);
    m_add = new QLabel(frame);
    m_add->setObjectName(QStringLiteral("label_addContactItem"));
    m_add->hide();
    m_close = new QLabel(frame);
    m_close->setObjectName(QStringLiteral("label_ContactItemClose"));
    m_close->setVisible(!first);
    layout->addWidget(m_combo, 1);
    layout->addWidget(line, 1);
    layout->addWidget(m_value, 5);
    layout->addWidget(m_add);
    layout->addWidget(m_close);

    for (QObject *watched : {static_cast<QObject *>(m_combo), static_cast<QObject *>(m_value),
                             static_cast<QObject *>(m_add), static_cast<QObject *>(m_close)})
        watched->installEventFilter(this);
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this,
            &WigContactInfoItem::on_comboBox_ContactItem_activated);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_combo->setToolTip(m_combo->itemData(index, Qt::ToolTipRole).toString()); });
}

WigContactInfoItem::~WigContactInfoItem() = default;

void WigContactInfoItem::setLabels(const QString &type, const QStringList &labels)
{
    m_type = type;
    for (const QString &label : labels)
        m_combo->addItem(label, label);
    m_combo->addItem(CustomLabel, CustomLabel);
    m_combo->setCurrentIndex(0);
    elideLabels();
}

void WigContactInfoItem::setDetailItem(const ContactDetailItem &item)
{
    int index = m_combo->findData(item.typeName, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        index = qMax(0, m_combo->count() - 1);
        m_combo->insertItem(index, item.typeName, item.typeName);
        elideLabels();
    }
    m_combo->setCurrentIndex(index);
    m_value->setText(item.name);
}

ContactDetailItem WigContactInfoItem::detailItem() const
{
    return {m_type, m_value->text(), m_combo->currentData().toString()};
}

bool WigContactInfoItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && event->type() == QEvent::Resize)
        elideLabels();
    if (watched == m_value && event->type() == QEvent::FocusIn && m_first)
        m_add->show();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_add)
            emit signalAddContactItem();
        else if (watched == m_close)
            emit signalDeleteContactItem();
    }
    return QWidget::eventFilter(watched, event);
}

// The last entry asks for a label of the user's own.
void WigContactInfoItem::on_comboBox_ContactItem_activated(int index)
{
    const int last = m_combo->count() - 1;
    if (index == 0 || index != last)
        return;
    InputDialog dialog(QStringLiteral("输入"), QStringLiteral("请输入自定义标签"), this);
    if (!dialog.exec())
        return;
    m_combo->insertItem(last, dialog.text(), dialog.text());
    elideLabels();
    m_combo->setCurrentIndex(last);
}

// Each entry shows its label (kept whole as the entry's data) elided to the
// room the box has for its text; the entry read back is the whole label.
void WigContactInfoItem::elideLabels()
{
    QStyleOptionComboBox option;
    option.initFrom(m_combo);
    const int room = m_combo->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_combo)
                         .width();
    for (int i = 0; i < m_combo->count(); ++i) {
        const QString whole = m_combo->itemData(i).toString();
        const QString shown = elideText(whole, m_combo->font(), room);
        m_combo->setItemText(i, shown);
        m_combo->setItemData(i, shown == whole ? QVariant() : QVariant(whole), Qt::ToolTipRole);
    }
    m_combo->setToolTip(m_combo->itemData(m_combo->currentIndex(), Qt::ToolTipRole).toString());
}
