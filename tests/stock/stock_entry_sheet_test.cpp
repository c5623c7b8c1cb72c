// The stock entry sheet: its modes, what it refuses and the draft it closes with.
#include "features/stock/domain/stock_entry_figures.h"
#include "features/stock/presentation/widgets/stock_entry_sheet.h"

#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "stock_page_root.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimeZone>

namespace vorna::test {
namespace {

// Opens the sheet over a probe page and collects what it closes with. open() starts a coroutine
// that waits on the sheet and writes into a shared SheetRun, the test fills in and saves the
// sheet, and draft() waits for the run to close before reading the result. A refused save leaves
// the run open, which is how the tests tell a refusal from a finished entry.
class StockEntrySheetTest : public StockPageTest
{
protected:
    // What one opened sheet closed with. Shared with the coroutine that waits on the sheet,
    // which the root's end may resume after the fixture is gone.
    struct SheetRun
    {
        // Holds either a draft or the mark of a deleted entry. It stays empty while the sheet is
        // open.
        std::optional<StockEntryResult> result;
        // Needed beside the result, since an empty result alone does not tell an open sheet from
        // one that closed without giving anything back.
        bool closed = false;
    };

    // Opens the sheet over the root's page; its result lands in m_run.
    StockEntrySheet *open(StockEntrySheet::Args args)
    {
        m_root->open(QStringLiteral("/ProbePage"));
        // Each opening gets its own run. Otherwise a second sheet in the same test would find
        // closed already true from the first.
        m_run = std::make_shared<SheetRun>();
        m_task.emplace(run(m_run, m_root->navigator->currentPage(), std::move(args)));
        // The sheet is built while events run, so looking it up earlier could find nothing.
        AppRootStandIn::settle();
        return openSheet<StockEntrySheet>();
    }
    // Static, so that it holds no pointer to the fixture. The shared pointer and the arguments are
    // taken by value and live in the coroutine's frame, which keeps them valid if it resumes late.
    static QCoro::Task<void> run(std::shared_ptr<SheetRun> into, QWidget *page,
                                 StockEntrySheet::Args args)
    {
        into->result = co_await StockEntrySheet::show(page, args);
        // Set after the result, so whoever sees closed as true can read the final result.
        into->closed = true;
    }
    const StockEntryDraft *draft()
    {
        // Gives null when the sheet is still open after five seconds, closed without a result, or
        // closed by a delete. The pointer leads into the current run, so use it before the next
        // open() replaces that run.
        waitUntil([this] { return m_run->closed; }, std::chrono::seconds(5));
        return m_run->result ? std::get_if<StockEntryDraft>(&*m_run->result) : nullptr;
    }

    // An entry as the server would hold it: 18:15 UTC on 6 March is midnight on 7 March in Nepal.
    // Half and empty counts are left unset, to show how the sheet displays them.
    static StockMovementModel openedEntry()
    {
        return {.id = QStringLiteral("m1"),
                .brandId = QStringLiteral("b1"),
                .brandNameSnapshot = QStringLiteral("Prima"),
                .direction = QStringLiteral("in"),
                .qtyFull = 3,
                .totalPrice = 13500,
                .note = QStringLiteral("from depot"),
                .occurredAt = QDateTime(QDate(2025, 3, 6), QTime(18, 15), Qt::UTC)};
    }

    // Optional because there is no task until a sheet is opened; emplace() then puts a new one in
    // place of the last.
    std::optional<QCoro::Task<void>> m_task;
    // Starts with an empty run, so the checks on m_run never meet a null pointer, even before
    // open().
    std::shared_ptr<SheetRun> m_run = std::make_shared<SheetRun>();
};

const CylinderBrandModel kPrima =
    CylinderBrandModel::named(QStringLiteral("b1"), QStringLiteral("Prima"));

TEST_F(StockEntrySheetTest, TheBrandIsAskedForFirstThenEveryFieldIsAWholeNumber)
{
    struct Case
    {
        const char *full;
        const char *half;
        const char *price;
        const char *error;
    };
    // Each row must be refused, so one sheet can serve them all. A blank or a space counts as
    // zero, which is why "0" with " " ends in the total check and not in a field error. The price
    // "13,50" fails because its last group has two digits and not three.
    const Case cases[] = {
        {"-3", "", "", "Full: enter a whole number of cylinders, 0 or more."},
        {"3a", "", "", "Full: enter a whole number of cylinders, 0 or more."},
        {"3", "1.5", "", "Half: enter a whole number of cylinders, 0 or more."},
        {"", "", "", "Enter at least one cylinder."},
        {"0", " ", "", "Enter at least one cylinder."},
        {"3", "", "13,50", "Total price: enter whole rupees, 0 or more."},
        {"3", "", "-13500", "Total price: enter whole rupees, 0 or more."},
    };
    StockEntrySheet *sheet = open({});
    ASSERT_TRUE(sheet);
    // Saved with everything empty, so two rules are broken at once. The brand message shows that
    // this check comes before the counts.
    sheet->save();
    EXPECT_EQ(sheet->errorText(), u"Pick a brand first.");
    sheet->chooseBrand(kPrima);
    EXPECT_TRUE(sheet->errorText().isEmpty());
    // The price rows need this direction, as the price field is shown for received entries.
    sheet->setDirection(QStringLiteral("in"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.full);
        // All three fields are set anew for each row, so no value from the row before can cause
        // the error.
        sheet->fullField()->setText(QString::fromUtf8(c.full));
        sheet->halfField()->setText(QString::fromUtf8(c.half));
        sheet->priceField()->setText(QString::fromUtf8(c.price));
        sheet->save();
        EXPECT_EQ(sheet->errorText(), QString::fromUtf8(c.error));
    }
    EXPECT_FALSE(m_run->closed);
}

TEST_F(StockEntrySheetTest, AReceivedEntryOnAPickedDayIsItsMidnightInNepalWithThePrice)
{
    StockEntrySheet *sheet = open({});
    sheet->chooseBrand(kPrima);
    sheet->setDirection(QStringLiteral("in"));
    EXPECT_TRUE(sheet->priceField()->isVisibleTo(sheet));
    sheet->fullField()->setText(QStringLiteral("3"));
    // A comma before a group of three digits is accepted, so this reads as 13500.
    sheet->priceField()->setText(QStringLiteral("13,500"));
    sheet->remarkField()->setText(QStringLiteral("  from depot "));
    sheet->pickDay(QDate(2025, 3, 7));
    // The label shows the day in Nepal. In UTC the same moment still falls on 6 March.
    EXPECT_EQ(sheet->dateBox()->args().label, u"2025-03-07");
    sheet->save();
    const StockEntryDraft *saved = draft();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->counterparty, u"company");
    EXPECT_EQ(saved->qtyFull, 3);
    EXPECT_EQ(saved->qtyHalf, 0);
    EXPECT_EQ(saved->totalPrice, 13500);
    EXPECT_EQ(saved->note, u"from depot");
    // Midnight on 7 March less the 5:45 offset gives 18:15 on 6 March in UTC.
    EXPECT_EQ(saved->occurredAt.toUTC(), QDateTime(QDate(2025, 3, 6), QTime(18, 15), Qt::UTC));
}

TEST_F(StockEntrySheetTest, ASentEntryCarriesNoPriceTypedBeforeAndTakesLakhGrouping)
{
    // Lakh grouping has three digits in the last group and two in the one before, so this is
    // 135000. The Devanagari digits for one and two read as 12, while "1,3" is refused for its
    // short last group.
    EXPECT_EQ(readTypedStockCount(u"1,35,000", true).value, 135000);
    EXPECT_EQ(readTypedStockCount(u"१२", false).value, 12);
    EXPECT_FALSE(readTypedStockCount(u"1,3", true).valid);
    StockEntrySheet *sheet = open({});
    sheet->chooseBrand(kPrima);
    sheet->setDirection(QStringLiteral("in"));
    // Typed while the field is visible, then hidden by the change of direction. The text could
    // still be in the field, so the draft must be checked for it.
    sheet->priceField()->setText(QStringLiteral("500"));
    sheet->setDirection(QStringLiteral("out"));
    EXPECT_FALSE(sheet->priceField()->isVisibleTo(sheet));
    sheet->emptyField()->setText(QStringLiteral("2"));
    sheet->save();
    const StockEntryDraft *saved = draft();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->counterparty, u"customer");
    // The price is absent and not 0, so the 500 typed before is not carried into a sent entry.
    EXPECT_FALSE(saved->totalPrice);
    EXPECT_EQ(saved->note, u"");
    // No day was picked, so the entry takes the current moment from the test clock and not the
    // start of a day.
    EXPECT_EQ(saved->occurredAt, m_clock.now());
}

TEST_F(StockEntrySheetTest, OptionsAreChipsWithOtherAndAPickOffTheListNamesItself)
{
    StockEntrySheet *sheet =
        open({.brandOptions = {kPrima, CylinderBrandModel::named(QStringLiteral("b3"),
                                                                 QStringLiteral("Sagar"))}});
    // Two options plus the chip for Other, which comes last at index 2.
    ASSERT_EQ(sheet->brandChips().size(), 3);
    EXPECT_FALSE(sheet->brandBox());
    QTest::mouseClick(sheet->brandChips()[1], Qt::LeftButton);
    EXPECT_TRUE(sheet->brandChips()[1]->value());
    sheet->chooseBrand(
        CylinderBrandModel::named(QStringLiteral("b2"), QStringLiteral("Nepal Gas")));
    // Nepal Gas is not among the options, so Other stands for it and the chip clicked before must
    // go off.
    EXPECT_TRUE(sheet->brandChips()[2]->value());
    EXPECT_FALSE(sheet->brandChips()[1]->value());
    // Picked through Other but on the list: that option's chip.
    sheet->chooseBrand(kPrima);
    EXPECT_TRUE(sheet->brandChips()[0]->value());
    EXPECT_FALSE(sheet->brandChips()[2]->value());
}

TEST_F(StockEntrySheetTest, AnOpenedEntryLocksWhatWasAppliedAndDeletesOnlyOnConfirmation)
{
    StockEntrySheet *sheet =
        open({.initialBrand = kPrima, .editing = true, .entry = openedEntry()});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->fullField()->text(), u"3");
    // A count the entry does not have is shown as blank and not as 0.
    EXPECT_TRUE(sheet->halfField()->text().isEmpty());
    EXPECT_EQ(sheet->dateBox()->args().label, u"2025-03-07");
    EXPECT_FALSE(sheet->dateBox()->hasAction());
    // The field is a wrapper around a line edit, so the check looks at the inner editor, the part
    // that takes the typing.
    EXPECT_FALSE(sheet->priceField()->findChild<QLineEdit *>()->isEnabled());
    sheet->setDirection(QStringLiteral("out"));
    // The direction is locked once an entry exists, so the call above must change nothing.
    EXPECT_EQ(sheet->direction(), u"in");
    ASSERT_TRUE(sheet->deleteButton());
    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; }));
    QTest::mouseClick(openSheet<DailogueYesNoBottomSheet>()->noButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    // Answering no closes just the question. The sheet stays open, and the delete button must ask
    // again the next time.
    EXPECT_FALSE(m_run->closed);
    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; }));
    QTest::mouseClick(openSheet<DailogueYesNoBottomSheet>()->yesButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_run->closed; }));
    // The result is dereferenced on the next line, so an empty one has to stop the test here.
    ASSERT_TRUE(m_run->result);
    EXPECT_TRUE(std::holds_alternative<StockEntryDeleted>(*m_run->result));
}

TEST_F(StockEntrySheetTest, ASavedCorrectionKeepsTheLockedPriceAndAViewHasNoButtons)
{
    StockEntrySheet *sheet =
        open({.initialBrand = kPrima, .editing = true, .entry = openedEntry()});
    sheet->fullField()->setText(QStringLiteral("4"));
    sheet->save();
    // Waits until the first sheet has closed, which also clears the way for opening a second one
    // below.
    const StockEntryDraft *saved = draft();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->qtyFull, 4);
    // The price field is disabled, yet its value must go into the draft, or correcting a count
    // would drop the price.
    EXPECT_EQ(saved->totalPrice, 13500);
    StockEntrySheet *view =
        open({.initialBrand = kPrima, .editing = true, .entry = openedEntry(), .readOnly = true});
    // In a view the save button exists but is hidden, while the delete button is not there at all
    // and gives null.
    EXPECT_FALSE(view->saveButton()->isVisibleTo(view));
    EXPECT_FALSE(view->deleteButton());
    EXPECT_FALSE(view->fullField()->findChild<QLineEdit *>()->isEnabled());
    VornaSheet::pop(view);
    // The view has no button to finish with, so it is popped and the coroutine is given time to
    // end before the test does.
    EXPECT_TRUE(waitUntil([this] { return m_run->closed; }));
    AppRootStandIn::settle();
}

TEST_F(StockEntrySheetTest, TheDayPickerKeepsToItsBoundsAndAChosenDayBecomesTheEntrysDay)
{
    StockEntrySheet *sheet = open({});
    ASSERT_TRUE(sheet);
    sheet->pickDay(QDate(2025, 3, 7));
    QTest::mouseClick(sheet->dateBox(), Qt::LeftButton);
    AppRootStandIn::settle();
    QCalendarWidget *calendar = nullptr;
    // The calendar is looked for by object name in all top-level windows, since it need not be a
    // child of the sheet.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!calendar)
            calendar = window->findChild<QCalendarWidget *>(QStringLiteral("datePicker"));
    }
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 7));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    // The latest day is today in Nepal. From 18:15 UTC on that is already the next date, so
    // comparing with the UTC date would fail in those hours.
    EXPECT_EQ(calendar->maximumDate(),
              Clock::current().now().toTimeZone(QTimeZone("Asia/Kathmandu")).date());
    // Emits the calendar's own signal for a chosen day, which spares the test from finding the
    // right cell to click.
    Q_EMIT calendar->activated(QDate(2025, 3, 9));
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->dateBox()->args().label, u"2025-03-09");
    VornaSheet::pop(sheet);
    EXPECT_TRUE(waitUntil([this] { return m_run->closed; }));
    AppRootStandIn::settle();
}

}  // namespace
}  // namespace vorna::test
