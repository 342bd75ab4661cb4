#pragma once

#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <QStringList>
#include <QVector>

#include <memory>

class LawyerArticleOption;
class WigCheckTag;

namespace Ui {
class WigLawyerArticleTag;
}

// The picker of an article's advisory type and tags: the system tags of the
// type and the lawyer's own, which he adds and deletes here. "确定" hands the
// type and the full names of the checked tags to the editor.
class WigLawyerArticleTag final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerArticleTag)

public:
    explicit WigLawyerArticleTag(QWidget *parent);
    ~WigLawyerArticleTag() override;

    // The type to select and the tags to check ("a,b"), before each showing.
    void setTypeTag(const QString &typeId, const QString &tagNames);

signals:
    void signalTypeTag(QString typeId, QString typeName, QString tagName);

private slots:
    void slotGetAdvisoryType(bool result, const QVector<Network::CommonStrPair> &types);
    void slotGetServiceTag(bool result, const QVector<Network::CommonStrPair> &systemList,
                           const QVector<Network::CommonStrPair> &userDefinedList);
    void on_comboBox_type_currentIndexChanged(int index);
    void slotDeleteTag();
    void slotDelServiceTag(bool result, const QString &msg);
    void on_pushButton_ok_clicked();
    void on_pushButton_addArticleTag_clicked();
    void slotAddServiceTag(bool result, const Network::CommonStrPair &tag);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts a chip into the cell numbered index (row-major, three a row).
    void placeChip(const Network::CommonStrPair &tag, bool removable, int index);

    std::unique_ptr<Ui::WigLawyerArticleTag> ui;
    LawyerArticleOption *m_option;
    bool m_typesLoaded = false;
    bool m_typesRequested = false;
    QString m_presetTypeId;
    QStringList m_checkedNames;
    const int m_chipsPerRow = 3;
};
