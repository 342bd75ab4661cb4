/*
 * Checks ContactModel in isolation, with rows built in memory and no view or service. The helpers
 * make contacts, click a check box through setData and read its state back through data, the same
 * route a view takes. The letter cases run from a data table and are put both to the model and to
 * LetterIndex::firstRow, so the two must agree. The other tests cover single selection, presets
 * across reloads, the difference between browse and pick mode, and cell contents.
 */
#include "contacts/ContactModel.h"
#include "contacts/LetterIndex.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The name is derived from the id and the case count is fixed at 2, which cellsAndRemoval later
// expects in column 3. Without a letter argument the letter stays empty.
UserContactNet::ContactListItem contact(const QString &id, const QString &letter = QString())
{
    UserContactNet::ContactListItem item;
    item.id = id;
    item.name = "名" + id;
    item.letter = letter;
    item.caseNum = 2;
    return item;
}

// Ids are the row numbers, so no two rows share one. The letters are taken in the order given;
// callers pass them already sorted, with "#" last.
QVector<UserContactNet::ContactListItem> withLetters(const QStringList &letters)
{
    QVector<UserContactNet::ContactListItem> list;
    for (int i = 0; i < letters.size(); ++i)
        list << contact(QString::number(i), letters.at(i));
    return list;
}

int checkState(const ContactModel &model, int row)
{
    return model.index(row, 0).data(Qt::CheckStateRole).toInt();
}

// Sends Qt::Checked on a repeated click too, so the second click on a row in
// singleSelectionKeepsOneId relies on the model turning an existing mark off by itself.
void click(ContactModel &model, int row)
{
    model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

} // namespace

// The contact table's rows: the letter jump, the check marks of pick mode
// and what the cells show.
class tst_ContactModel : public QObject
{
    Q_OBJECT

private slots:
    void rowOfLetter_data();
    void rowOfLetter();
    void singleSelectionKeepsOneId();
    void presetContactSurvivesReloads();
    void browseModeHasNoCheckBoxes();
    void cellsAndRemoval();
};

// Qt Test pairs this with rowOfLetter by the _data suffix and runs that function once per row
// added here.
void tst_ContactModel::rowOfLetter_data()
{
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("row");
    const QStringList aabd{"A", "A", "B", "D"};
    QTest::newRow("B") << aabd << "B" << 2;
    QTest::newRow("first of a block") << aabd << "A" << 0;
    QTest::newRow("missing") << aabd << "C" << -1;
    // A missing "#" block gives row 0, unlike a missing ordinary letter, which gives -1. With no
    // rows at all, "#" gives -1 as well.
    QTest::newRow("# without # rows") << aabd << "#" << 0;
    QTest::newRow("# block") << QStringList{"A", "B", "#", "#"} << "#" << 2;
    // "#" has a lower character code than "A" yet its block stands last, so a plain character
    // comparison would look for "B" on the wrong side.
    QTest::newRow("before #") << QStringList{"A", "B", "#", "#"} << "B" << 1;
    // The middle row, 3, lies inside the "C" block; a search that lands there still has to come
    // back to row 1, where the block starts.
    QTest::newRow("long block") << QStringList{"A", "C", "C", "C", "C", "C", "Z"} << "C" << 1;
    QTest::newRow("empty") << QStringList() << "A" << -1;
    QTest::newRow("empty #") << QStringList() << "#" << -1;
}

void tst_ContactModel::rowOfLetter()
{
    QFETCH(QStringList, letters);
    QFETCH(QString, letter);
    QFETCH(int, row);
    ContactModel model(0, nullptr);
    model.setContacts(withLetters(letters));
    QCOMPARE(model.rowOfLetter(letter), row);
    // The helper the pickers share gives the same answer over a plain list.
    QCOMPARE(LetterIndex::firstRow(
                 letters.size(), [&](int i) { return letters.at(i); }, letter),
             row);
}

void tst_ContactModel::singleSelectionKeepsOneId()
{
    ContactModel model(1, nullptr);
    // Rows 0 and 2 share the id "a" on purpose: single selection works by id, not by row.
    model.setContacts({contact("a"), contact("b"), contact("a"), contact("c")});
    QSignalSpy update(&model, &ContactModel::sigUpdateData);

    // Without single selection any number of rows can be checked.
    click(model, 1);
    click(model, 3);
    QCOMPARE(model.checkedContacts().size(), 2);
    QCOMPARE(update.size(), 0);

    model.setSingleSelection(true);
    click(model, 0);
    // One signal for one click, although two other rows lost their marks in the same step.
    QCOMPARE(update.size(), 1);
    QCOMPARE(checkState(model, 1), int(Qt::Unchecked));
    QCOMPARE(checkState(model, 3), int(Qt::Unchecked));
    // The row sharing the id was not checked; it is not unchecked either.
    click(model, 2);
    QCOMPARE(update.size(), 2);
    // Rows 0 and 2 are now both checked, which is allowed because they stand for the same contact
    // id.
    QCOMPARE(model.checkedContacts().size(), 2);
    QCOMPARE(model.checkedContacts().first().id, QString("a"));
    // Unchecking changes nothing else and says nothing.
    click(model, 2);
    QCOMPARE(update.size(), 2);
    QCOMPARE(checkState(model, 0), int(Qt::Checked));
}

void tst_ContactModel::presetContactSurvivesReloads()
{
    ContactModel model(1, nullptr);
    model.setContacts({contact("a"), contact("b"), contact("c"), contact("d")});
    click(model, 0);
    model.setCheckedContacts({contact("d")});
    // The preset replaces the mark clicked on "a" instead of adding to it, so one contact is left.
    QCOMPARE(model.checkedContacts().size(), 1);
    QCOMPARE(checkState(model, 3), int(Qt::Checked));

    // A reload loses the clicked marks and re-marks the preset wherever it is.
    model.setContacts({contact("d"), contact("a"), contact("x")});
    // "d" moved from row 3 to row 0, so the preset has to be found by id. "a" had been clicked
    // earlier and comes back unmarked.
    QCOMPARE(checkState(model, 0), int(Qt::Checked));
    QCOMPARE(checkState(model, 1), int(Qt::Unchecked));

    // Without a preset a reload shows no marks.
    model.setCheckedContacts({});
    model.setContacts({contact("a"), contact("d")});
    QVERIFY(model.checkedContacts().isEmpty());
}

void tst_ContactModel::browseModeHasNoCheckBoxes()
{
    ContactModel model(0, nullptr);
    model.setContacts({contact("a")});
    // The first constructor argument decides the mode: 0 offers neither a check state nor the
    // checkable flag, 1 offers both, and the check state then belongs to column 0 alone.
    QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
    ContactModel pick(1, nullptr);
    pick.setContacts({contact("a")});
    QVERIFY(pick.flags(pick.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!pick.index(0, 1).data(Qt::CheckStateRole).isValid());
}

void tst_ContactModel::cellsAndRemoval()
{
    ContactModel model(0, nullptr);
    UserContactNet::ContactListItem first = contact("a");
    first.phone = "138";
    first.address = "杭州";
    model.setContacts({first, contact("b"), contact("a")});
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("姓名/单位"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("关联案件"));
    QCOMPARE(model.index(0, 1).data().toString(), QString("138"));
    QCOMPARE(model.index(0, 2).data().toString(), QString("杭州"));
    QCOMPARE(model.index(0, 3).data().toInt(), 2);
    model.setHoverRow(1);
    QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(243, 243, 243));
    QVERIFY(!model.index(0, 2).data(Qt::BackgroundRole).isValid());
    // Row 3 is one past the end of three rows; contactAt answers with an empty item there.
    QCOMPARE(model.contactAt(3).id, QString());

    // Only the first row of a doubled id goes; unknown ids are skipped.
    model.removeContacts({"a", "zz"});
    // From a, b, a the first "a" goes and b, a remain.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.contactAt(0).id, QString("b"));
    QCOMPARE(model.contactAt(1).id, QString("a"));
}

QTEST_MAIN(tst_ContactModel)
#include "tst_ContactModel.moc"
