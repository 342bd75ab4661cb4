#pragma once

#include <QWidget>

#include <memory>

class WidgetDocumentInformation;
namespace Ui {
class WigAdvissoryDoc;
}

// The enterprise-files tab of a case of an advisory unit: the documents
// shared with the client company and those received from it, one tab each.
class WigAdvissoryDoc final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdvissoryDoc)

public:
    explicit WigAdvissoryDoc(QWidget *parent);
    ~WigAdvissoryDoc() override;

    // Both pages load the case's documents.
    void setLawCaseId(const QString &caseId);
    void setCaseInfo(const QString &caseName, const QString &caseId);

    WidgetDocumentInformation *sharedPage() const { return m_shared; }
    WidgetDocumentInformation *receivedPage() const { return m_received; }

private:
    std::unique_ptr<Ui::WigAdvissoryDoc> ui;
    WidgetDocumentInformation *m_shared;
    WidgetDocumentInformation *m_received;
};
