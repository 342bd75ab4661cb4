#pragma once

#include "network/net/NetworkDefine.h"

#include <QVector>
#include <QWidget>

class ClassifiedCollectionManager;
class KnowledgeDocOption;
class WigDocumentInfo;

namespace Ui {
class WigRepository;
}

// The knowledge repository of the work area: the user's knowledge documents
// in the document browser ("文书分类") and the collection catalogues with
// their saved web pages ("收藏分类"). The folder tree is asked for the first
// time the documents tab shows, and again whenever the browser changed it.
class WigRepository final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigRepository)

public:
    explicit WigRepository(QWidget *parent = nullptr);
    ~WigRepository() override;

    // Selects tab index; an index past the last tab is ignored.
    void setCurrentTab(int index);

    WigDocumentInfo *documentBrowser() const { return m_documentInfo; }
    ClassifiedCollectionManager *collectionManager() const { return m_collectionManager; }

public slots:
    void slotGetAllLawCaseDocList(QVector<Network::CaseFile> reply);
    void slotUpdateTreeView();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestFolderTree();

    Ui::WigRepository *ui;
    KnowledgeDocOption *m_knowledgeOption = nullptr;
    WigDocumentInfo *m_documentInfo = nullptr;
    ClassifiedCollectionManager *m_collectionManager = nullptr;
    // After the browser changed the tree, a reload keeps its current folder.
    bool m_keepFolder = false;
    bool m_loaded = false;
};
