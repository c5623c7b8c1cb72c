/*
 * Builds previews of list widgets from fixed data in English or Nepali, with no server behind
 * them. A target name picks one section builder, which fills its widgets from a ListTexts or, for
 * the table, from rows made on the spot. Some states come only through the event loop: the search
 * section runs a loop of its own until its picker has results, and the paged list scrolls to its
 * end after the builder has returned. What outlives the builder, such as models and the picker's
 * source, keeps its own copy of the texts.
 */
#include "list_gallery.h"

#include "core/theme/vorna_colors.h"
#include "core/widget/feedback/loading_hexa.h"
#include "core/widget/feedback/loading_triangle.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/paged_table.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_table_view.h"
#include "core/widget/lists/paging_footer.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/search_picker_sheet.h"
#include "l10n/locale_number.h"

#include <QCoro/QCoroSignal>

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna::render {

namespace {

// The wording shared by the sections, in one language. of() fills the fields by position and they
// are all strings, so a new or moved field must change place in both lists as well; a mix-up would
// still compile.
struct ListTexts
{
    QString name, area, loadError, emptyTitle, emptyBody, order, search, searchDealer;
    QString orderRow, typed;

    static ListTexts of(const QString &language)
    {
        // Only "ne" selects Nepali; another value, an empty one included, gives English.
        if (language == QLatin1String("ne")) {
            return {QStringLiteral("सीता शर्मा"),
                    QStringLiteral("ललितपुर, बागमती"),
                    QStringLiteral("सर्भरसँग जोडिन सकिएन। फेरि प्रयास गर्नुहोस्।"),
                    QStringLiteral("अहिलेसम्म कुनै अर्डर छैन"),
                    QStringLiteral("नयाँ अर्डर यहाँ देखिनेछ।"),
                    QStringLiteral("अर्डर गर्नुहोस्"),
                    QStringLiteral("अर्डर खोज्नुहोस्"),
                    QStringLiteral("डिलर खोज्नुहोस्"),
                    QStringLiteral("अर्डर #%1 · रु १,८५०"),
                    QStringLiteral("ग्यास")};
        }
        return {QStringLiteral("Sita Sharma"),
                QStringLiteral("Lalitpur, Bagmati"),
                QStringLiteral("Could not reach the server. Please try again."),
                QStringLiteral("No orders yet"),
                QStringLiteral("New orders will show up here."),
                QStringLiteral("Place order"),
                QStringLiteral("Search orders"),
                QStringLiteral("Find a dealer"),
                QStringLiteral("Order #%1 · Rs 1,850"),
                QStringLiteral("gas")};
    }
};

// Pins the height and returns the same widget, so the call can sit inside addWidget. The section's
// layout then cannot stretch or squeeze the content.
QWidget *framed(QWidget *content, int height)
{
    content->setFixedHeight(height);
    return content;
}

QWidget *profileContent(const ListTexts &t)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    for (const QString &text : {t.name, t.area, t.order}) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
    // Takes up the spare height, so the labels stay together at the top.
    layout->addStretch(1);
    return content;
}

// The small white loaders on the primary colour, where screens use them.
class LoaderStrip final : public KitWidget
{
public:
    LoaderStrip()
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 10, 16, 10);
        layout->setSpacing(24);
        layout->addStretch(1);
        layout->addWidget(new LoadingHexa(20, ColorRole::white));
        layout->addWidget(new LoadingTriangle(30, ColorRole::white));
        layout->addStretch(1);
    }

protected:
    // A parent paints before its children, so this fill lies behind the loaders. Without a pen the
    // rounded shape gets no outline.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().primary);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QWidget *statesSection(const ListTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Loading: as tall as the content it stands in for.
    layout->addWidget(new ReadStateView({.loading = true, .child = profileContent(t)}));
    // The callbacks here and below are set but empty: pressing a button in the preview changes
    // nothing.
    layout->addWidget(framed(new ReadStateView({.error = t.loadError, .onRetry = [] {}}), 340));
    layout->addWidget(framed(new EmptyData({.title = t.emptyTitle,
                                            .subtitle = t.emptyBody,
                                            .buttonText = t.order,
                                            .onButtonTap = [] {}}),
                             340));
    // The texts are borrowed from other fields to fill the titles, so the second card is headed by
    // the area name.
    const std::pair<VornaStateKind, QString> kinds[] = {{VornaStateKind::offline, t.loadError},
                                                        {VornaStateKind::permissionDenied, t.area}};
    for (const auto &[kind, title] : kinds) {
        layout->addWidget(new VornaStateCard(
            {.kind = kind, .title = title, .actionLabel = t.order, .onAction = [] {}}));
    }
    layout->addWidget(new PagingFooter(PagingFooterStatus::loading));
    layout->addWidget(new PagingFooter(PagingFooterStatus::end));
    layout->addWidget(new LoaderStrip);
    return box;
}

// A two-line order row, painted.
class OrderRowDelegate final : public QStyledItemDelegate
{
public:
    explicit OrderRowDelegate(QWidget *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    // The height adds up both lines at the view's text scale, plus 24. paint() insets the row by
    // 10 above and below, which leaves 4 between the lines: line heights of 20 and 16 give a row
    // of 60, an inner height of 40 and 36 of text. Change the inset and this sum together.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {200,
                int(mdMedium({}).lineHeight(scale()) + smRegular({}).lineHeight(scale())) + 24};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Read on each paint rather than kept, so the row follows a theme change at its next
        // paint.
        const VornaTheme &colors = VornaTheme::of(m_view);
        const QRect inner = option.rect.adjusted(16, 10, -16, -10);
        const TextStyle title = mdMedium(colors.textPrimary);
        const TextStyle sub = smRegular(colors.textTertiary);
        // The view's painter is shared by its rows; restore() below keeps this row's font and pen
        // from reaching the next.
        painter->save();
        painter->setFont(title.font(scale()));
        painter->setPen(title.color);
        // The metrics come from the painter, so the title's font must already be set for the text
        // to be elided at the right width.
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            inner.width()));
        painter->setFont(sub.font(scale()));
        painter->setPen(sub.color);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignBottom,
                          index.data(Qt::ToolTipRole).toString());
        painter->setPen(QPen(colors.divider, 1));
        // The bottom corners of a QRect lie on its last pixel row, so the divider is drawn inside
        // this row and not over the next.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    // The cast is unchecked: the delegate must be built with a PagedListView, although its
    // constructor accepts any widget.
    qreal scale() const { return static_cast<PagedListView *>(m_view)->textScale(); }
    QWidget *m_view;
};

// Ten thousand numbered orders, each row a single string. The second line is the same area for
// every row and travels under the tooltip role, where OrderRowDelegate reads it; the two classes
// must agree on that role.
class OrderRows final : public QStringListModel
{
public:
    OrderRows(const ListTexts &t, QObject *parent)
        : QStringListModel(parent)
        , m_area(t.area)
    {
        QStringList rows;
        // Counts from 1, so the first row reads "Order #1 · Rs 1,850" and the last has number
        // 10000.
        for (int i = 1; i <= 10000; ++i)
            rows << t.orderRow.arg(i);
        setStringList(rows);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::ToolTipRole ? QVariant(m_area) : QStringListModel::data(index, role);
    }

private:
    QString m_area;
};

// A paged list under its refresh badge.
class ScaledList final : public QWidget
{
public:
    ScaledList(const ListTexts &t, PagingFooterStatus status)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_list = new PagedListView;
        // The model and the delegate are given the list as their parent, so they are deleted with
        // it.
        m_list->setRowsModel(new OrderRows(t, m_list));
        m_list->setRowDelegate(new OrderRowDelegate(m_list));
        m_list->setFooterStatus(status);
        // The pull's release may come before the picture is taken or after: its refresh
        // shows the same badge as the armed pull, and runs until the list is gone.
        auto *refresh = new VornaRefreshIndicator([this] { return refreshUntilGone(); }, m_list);
        refresh->setReducedMotion(true);
        layout->addWidget(refresh);
        m_refresh = refresh;
    }

    PagedListView *list() const { return m_list; }
    VornaRefreshIndicator *refresh() const { return m_refresh; }

private:
    // Stays suspended until m_lifetime emits destroyed. Members are destroyed before the QWidget
    // base deletes its child widgets, so the refresh ends while the indicator still exists. Making
    // m_lifetime a child object would lose that order.
    QCoro::Task<void> refreshUntilGone() { co_await qCoro(&m_lifetime, &QObject::destroyed); }

    // Destroyed before the indicator, which sees its refresh end.
    QObject m_lifetime;
    // Plain pointers for the accessors; this class does not delete through them.
    PagedListView *m_list;
    VornaRefreshIndicator *m_refresh;
};

// Uses two lists because one cannot show its top and its end at once.
QWidget *pagedListSection(const ListTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The top of a list with the refresh badge armed, and its end with the footer.
    auto *top = new ScaledList(t, PagingFooterStatus::idle);
    // Pulls by the indicator's own constant, so the badge stays armed if that distance changes.
    top->refresh()->pullBy(VornaRefreshIndicator::kArmDistance);
    layout->addWidget(framed(top, 300));
    auto *end = new ScaledList(t, PagingFooterStatus::end);
    layout->addWidget(framed(end, 300));
    // Runs once control is back in an event loop, after this builder has returned. The list is
    // also the timer's context, so the call is dropped if the list is deleted first.
    QTimer::singleShot(0, end->list(), [list = end->list()] { list->scrollToBottom(); });
    layout->addStretch(1);
    return box;
}

// Answers any query, an empty one too, with three rows that repeat it: "gas" gives "gas · Sita
// Sharma 1" to "gas · Sita Sharma 3". It owns its texts because the picker shares the source and
// can outlive the builder's local ListTexts.
class FixtureSource final : public SearchPickerSource
{
public:
    explicit FixtureSource(ListTexts t)
        : m_t(std::move(t))
    {}
    QCoro::Task<std::vector<SearchPickerRow>> find(QString query) override
    {
        std::vector<SearchPickerRow> rows;
        for (int i = 1; i <= 3; ++i)
            rows.push_back({query + QStringLiteral(" · ") + m_t.name + QStringLiteral(" ") +
                                QString::number(i),
                            m_t.area,
                            {}});
        co_return rows;
    }

private:
    ListTexts m_t;
};

// Shows a field with its hint, a field with typed text, and a picker with its results. It blocks
// for about a third of a second while the picker searches.
QWidget *searchSection(const ListTexts &t)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new SearchField({.hint = t.search}));
    // The box owns the controller, so it lives as long as the section that holds its field.
    auto *controller = new TextController(box);
    controller->setText(t.typed);
    layout->addWidget(new SearchField({.hint = t.search, .controller = controller}));
    auto *picker = new SearchPickerSheet(t.searchDealer, std::make_shared<FixtureSource>(t));
    picker->field()->editor()->setText(t.typed);
    // QLineEdit emits textEdited only for a user's edit, not for setText, so the signal is sent by
    // hand to make the picker search.
    picker->field()->editor()->textEdited(t.typed);
    // The picker waits out its debounce before it searches.
    QEventLoop wait;
    // Must be longer than the picker's debounce, or the section is returned without result rows.
    // Other pending events are handled during this wait too.
    QTimer::singleShot(320, &wait, &QEventLoop::quit);
    wait.exec();
    layout->addWidget(picker);
    layout->addStretch(1);
    return box;
}

// Keeps the count as a number, so that sorting compares values (100 above 37) and digits are
// localized only when shown.
struct ConsoleRow
{
    QString dealer, district;
    int cylinders = 0;
};

// The console's table with a sorted heading and a selected row; narrower than the cards'
// width its rows are cards with the row's action.
QWidget *pagedTableSection(const QString &language)
{
    const bool nepali = language == QLatin1String("ne");
    const QString districts[] = {nepali ? QStringLiteral("कास्की") : QStringLiteral("Kaski"),
                                 nepali ? QStringLiteral("ललितपुर") : QStringLiteral("Lalitpur"),
                                 nepali ? QStringLiteral("चितवन") : QStringLiteral("Chitwan")};
    const QString dealer = nepali ? QStringLiteral("सगरमाथा ग्यास सेवा %1")
                                  : QStringLiteral("Sagarmatha Gas Service %1");
    // The order here is the column index used by the cell texts and the sort mark below: 0 dealer,
    // 1 district, 2 cylinders.
    const std::vector<TableColumn> columns = {
        {.title = nepali ? QStringLiteral("डिलर") : QStringLiteral("Dealer"), .stretch = 2},
        {.title = nepali ? QStringLiteral("जिल्ला") : QStringLiteral("District")},
        {.title = nepali ? QStringLiteral("सिलिन्डर") : QStringLiteral("Cylinders"),
         .sortable = true,
         .alignment = Qt::AlignRight}};
    auto *rows = new RowListModel<ConsoleRow>(
        [](const ConsoleRow &row) { return row.dealer + QStringLiteral(", ") + row.district; });
    // The language is captured by value because the model calls this after the builder has
    // returned. Every column past 1 shows the cylinders, so a further column needs its own branch.
    rows->setColumns(tableHeadings(columns),
                     [language](const ConsoleRow &row, int column) {
                         return column == 0   ? row.dealer
                                : column == 1 ? row.district
                                              : localeDigits(QString::number(row.cylinders),
                                                             language);
                     });
    std::vector<ConsoleRow> fixture;
    // Fixed arithmetic gives the same rows on every run. The counts look unsorted and do not
    // repeat: 37, 74, then 111 % 101 = 10. The highest, 100, falls to dealer 30, who heads the
    // table once sorted.
    for (int i = 1; i <= 40; ++i)
        fixture.push_back({localeDigits(dealer.arg(i), language), districts[i % 3], (i * 37) % 101});
    // Shown as sorted by its heading: most cylinders first.
    std::ranges::stable_sort(fixture, std::ranges::greater(), &ConsoleRow::cylinders);
    rows->replaceAll(std::move(fixture));
    auto *table = new PagedTable(
        {.columns = columns,
         .actions = {{.label = nepali ? QStringLiteral("फोन गर्नुहोस्") : QStringLiteral("Call"),
                      .run = [](int) {}}},
         .empty = {},
         .accessibleName = nepali ? QStringLiteral("डिलरहरू") : QStringLiteral("Dealers")},
        rows);
    // The model had to exist before the table, so it was made without a parent; from here the
    // table owns it.
    rows->setParent(table);
    // Marks the cylinders column as descending, which must match the order the fixture was sorted
    // in above.
    table->table()->setSortIndicator(2, Qt::DescendingOrder);
    table->setFooterStatus(PagingFooterStatus::idle);
    return table;
}

}  // namespace

// Each name needs a branch in buildListGalleryWidget(), which returns null for a name it does not
// know.
QStringList listGalleryTargets()
{
    return {QStringLiteral("list-states"), QStringLiteral("paged-list"),
            QStringLiteral("paged-table"), QStringLiteral("search")};
}

QWidget *buildListGalleryWidget(const QString &name, const QString &language)
{
    // Gone when this function returns, so a section may use it while building but must copy
    // whatever its widgets read later.
    const ListTexts texts = ListTexts::of(language);
    if (name == QLatin1String("list-states"))
        return statesSection(texts);
    if (name == QLatin1String("paged-list"))
        return pagedListSection(texts);
    if (name == QLatin1String("paged-table"))
        return pagedTableSection(language);
    if (name == QLatin1String("search"))
        return searchSection(texts);
    return nullptr;
}

}  // namespace vorna::render
