/*
 * Turns the text of three fields into a page range and passes it on only when it holds. Each field
 * ends its editing in commitEdits, which emits a changed copy; m_split itself changes only through
 * setSplit and setFileName, so the receiver decides what is stored. setMaxPage must come before
 * the first edit, because under the initial limit of 0 a range from page 1 up is refused.
 */
#include "case/WigSplitItem.h"

#include "ui_WigSplitItem.h"

#include "common/Global.h"
#include "common/UiUtils.h"

#include <QEvent>
#include <QRegExpValidator>

namespace {

// A page of -1 means no page and gives an empty field instead of a number.
QString pageText(int page)
{
    return page == -1 ? QString() : QString::number(page);
}

} // namespace

WigSplitItem::WigSplitItem(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WigSplitItem>())
{
    ui->setupUi(this);
    ui->lineEdit_splitPdfStartPage->installEventFilter(this);
    ui->lineEdit_splitPdfEndPage->installEventFilter(this);
}

WigSplitItem::~WigSplitItem() = default;

void WigSplitItem::setSplit(const SplitStruct &split)
{
    m_split = split;
    ui->lineEdit_splitPdfFileName->setText(split.fileName);
    ui->lineEdit_splitPdfStartPage->setText(pageText(split.startPage));
    ui->lineEdit_splitPdfEndPage->setText(pageText(split.endPage));
}

void WigSplitItem::setFileName(const QString &fileName)
{
    m_split.fileName = fileName;
    ui->lineEdit_splitPdfFileName->setText(fileName);
}

void WigSplitItem::setPageError(bool error)
{
    for (QWidget *field : {ui->lineEdit_splitPdfStartPage, ui->lineEdit_splitPdfEndPage}) {
        field->setProperty("error", error);
        repolishWidget(field);
    }
}

void WigSplitItem::on_pushButton_split_preview_clicked()
{
    // An empty field reads as 0 here, and no range check runs before the preview.
    emit sigSplitPreview(ui->lineEdit_splitPdfStartPage->text().toInt(),
                         ui->lineEdit_splitPdfEndPage->text().toInt());
}

void WigSplitItem::on_pushButton_delete_split_clicked()
{
    emit sigDeleteSplit();
}

void WigSplitItem::on_lineEdit_splitPdfFileName_editingFinished()
{
    commitEdits();
}

void WigSplitItem::on_lineEdit_splitPdfStartPage_editingFinished()
{
    commitEdits();
}

void WigSplitItem::on_lineEdit_splitPdfEndPage_editingFinished()
{
    commitEdits();
}

void WigSplitItem::commitEdits()
{
    const QString startText = ui->lineEdit_splitPdfStartPage->text();
    const QString endText = ui->lineEdit_splitPdfEndPage->text();
    // A row with a page still missing is not an error yet, so nothing is reported or sent.
    if (startText.isEmpty() || endText.isEmpty())
        return;
    SplitStruct info = m_split;
    info.fileName = ui->lineEdit_splitPdfFileName->text();
    info.startPage = startText.toInt();
    info.endPage = endText.toInt();
    // In a PDF of 10 pages, 5 to 3 stops here, 3 to 12 stops at the next check, and 4 to 4 passes
    // as a single page. A number too large for int reads as 0.
    if (info.endPage < info.startPage) {
        Global::showErrorTip(tr("页码不正确"));
        setPageError(true);
        return;
    }
    if (m_maxPage < info.startPage || m_maxPage < info.endPage) {
        Global::showErrorTip(tr("页码超出"));
        setPageError(true);
        return;
    }
    // An empty name or a first page of 0 ends the edit without a message and without a signal.
    if (!info.fileName.isEmpty() && info.startPage > 0)
        emit sigUpdateSplitData(info);
}

bool WigSplitItem::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::FocusIn && !field->validator()) {
        field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[1-9][0-9]*$")), this));
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else if (field && event->type() == QEvent::FocusOut) {
        // Text the program sets is never held to the typing rule.
        const QValidator *old = field->validator();
        // The filter runs before the field handles the event, so the validator is already gone
        // when editing finishes; an emptied field thus still reaches commitEdits, which returns on
        // it.
        field->setValidator(nullptr);
        delete old;
    }
    return QWidget::eventFilter(watched, event);
}
