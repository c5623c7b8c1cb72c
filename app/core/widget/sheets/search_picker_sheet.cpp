/*
 * Lets the user type a query, runs it against an asynchronous source and lists the answers to pick
 * from. The search field calls runSearch, which stores the outcome in m_rows and two flags; sync
 * then rebuilds the list model and chooses between loader, no-match text and list. Picking a row
 * runs its callback and closes the enclosing sheet, which ends openSearchPickerSheet. The choice
 * itself travels through that callback, not through the sheet's result.
 */
#include "search_picker_sheet.h"

#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/fields/search_field.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"
#include "vorna_sheet.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace vorna {

namespace {

constexpr int kPickerVisibleRows = 5;
// sync stores the subtitle under this role and the delegate's paint reads it back; the title uses
// the display role.
constexpr int kSubtitleRole = Qt::UserRole + 1;

// One result: the title over its subtitle, a divider below.
class PickerRowDelegate final : public QStyledItemDelegate
{
public:
    explicit PickerRowDelegate(SearchPickerSheet *sheet)
        : QStyledItemDelegate(sheet)
        , m_sheet(sheet)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), rowHeight(m_sheet->textScale())};
    }

    // Static, so that the sheet's sizeHint can use it without a delegate. Each line gets 1.25
    // times its line height: with line heights of 20 and 16 the text takes 25 + 20 = 45 pixels,
    // plus the padding above and below.
    static int rowHeight(qreal textScale)
    {
        return int(std::ceil(mdMedium({}).lineHeight(textScale) * 1.25 +
                             smRegular({}).lineHeight(textScale) * 1.25)) +
               2 * st::searchPicker.rowPadding;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const VornaTheme &colors = VornaTheme::of(m_sheet);
        const qreal scale = m_sheet->textScale();
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, colors.surfaceSubtle);
        const QRect inner =
            option.rect.adjusted(4, st::searchPicker.rowPadding, -4, -st::searchPicker.rowPadding);
        const TextStyle title = mdMedium(colors.textPrimary);
        const TextStyle subtitle = smRegular(colors.textSecondary);
        const int titleHeight = int(std::ceil(title.lineHeight(scale) * 1.25));
        // The font is set before elidedText is called, because the painter's font metrics follow
        // its current font.
        painter->setFont(title.font(scale));
        painter->setPen(title.color);
        const QRect titleRect(inner.left(), inner.top(), inner.width(), titleHeight);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                            inner.width()));
        painter->setFont(subtitle.font(scale));
        painter->setPen(subtitle.color);
        // QRect::bottom() is the last row of pixels inside the rectangle. A title 25 high that
        // starts at 0 has its bottom at 24, so the subtitle starts at 25 and takes what is left of
        // the inner height.
        const QRect subRect(inner.left(), titleRect.bottom() + 1, inner.width(),
                            inner.bottom() - titleRect.bottom());
        painter->drawText(subRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(kSubtitleRole).toString(),
                                                            Qt::ElideRight, inner.width()));
        painter->setPen(QPen(colors.divider, 1));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

private:
    SearchPickerSheet *m_sheet;
};

}  // namespace

SearchPickerSheet::SearchPickerSheet(QString hint, std::shared_ptr<SearchPickerSource> source,
                                     QWidget *parent)
    : KitWidget(parent)
    , m_source(std::move(source))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The task runSearch returns is dropped here: a QCoro task starts at once and runs to its end
    // without its handle.
    m_field = new SearchField({.hint = std::move(hint),
                               .onChanged = [this](const QString &query) { runSearch(query); },
                               .debounce = std::chrono::milliseconds(300)},
                              this);
    layout->addWidget(m_field);
    m_loader = new IgnitingFlame(st::loader.list, std::nullopt, this);
    layout->addWidget(m_loader, 0, Qt::AlignHCenter);
    m_noMatch = new QLabel(this);
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch->setWordWrap(true);
    layout->addWidget(m_noMatch);
    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new PickerRowDelegate(this));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setAutoFillBackground(false);
    layout->addWidget(m_list, 1);
    // While the list is hidden this spacer takes the free height and keeps the field at the top.
    // Once shown, the list takes that height through its stretch factor of 1.
    layout->addStretch(0);
    const auto choose = [this](const QModelIndex &index) { pickRow(index.row()); };
    connect(m_list, &QAbstractItemView::clicked, this, choose);
    connect(m_list, &QAbstractItemView::activated, this, choose);
    sync();
}

bool SearchPickerSheet::showsNoMatch() const
{
    return !m_noMatch->isHidden();
}

QString SearchPickerSheet::resultTitle(int row) const
{
    return row >= 0 && row < resultCount() ? m_rows[size_t(row)].title : QString();
}

void SearchPickerSheet::pickRow(int row)
{
    if (row < 0 || row >= resultCount())
        return;
    // The choice is recorded before the sheet closes, because closing is what lets the waiting
    // caller go on and read it.
    if (m_rows[size_t(row)].pick)
        m_rows[size_t(row)].pick();
    Q_EMIT picked();
    if (VornaSheet *sheet = VornaSheet::enclosing(this))
        sheet->closeSheet();
}

QCoro::Task<void> SearchPickerSheet::runSearch(QString query)
{
    // Each run takes a number, and an answer counts only while its number is the latest. If "a" is
    // run 1 and "ab" run 2, the answer to "a" finds m_requests at 2 and is dropped. An empty query
    // takes a number too, so a search still under way can't fill the cleared list.
    const int request = ++m_requests;
    if (query.isEmpty()) {
        m_rows.clear();
        m_loading = false;
        m_searched = false;
        sync();
        co_return;
    }
    // The previous rows stay in m_rows, and in resultCount(), until the new answer arrives; sync
    // only hides the list meanwhile.
    m_loading = true;
    m_searched = true;
    sync();
    // The widget may be deleted during the wait. The pointer is checked before a member is touched
    // again, and the local copy of the source keeps it alive until its answer is in.
    const QPointer<SearchPickerSheet> self(this);
    const std::shared_ptr<SearchPickerSource> source = m_source;
    std::vector<SearchPickerRow> rows;
    try {
        auto task = source->find(query);
        rows = co_await task;
    } catch (...) {
        // A failed search shows as no matches.
        rows.clear();
    }
    if (!self || m_requests != request)
        co_return;
    m_rows = std::move(rows);
    m_loading = false;
    sync();
}

void SearchPickerSheet::sync()
{
    // The model is rebuilt in the order of m_rows, so a row number in the view is also an index
    // into m_rows; pickRow relies on this.
    m_model->clear();
    for (const SearchPickerRow &row : m_rows) {
        auto *item = new QStandardItem(row.title);
        item->setData(row.subtitle, kSubtitleRole);
        item->setToolTip(row.title);
        m_model->appendRow(item);
    }
    m_loader->setVisible(m_loading);
    // Before the first search, and after the field is emptied, m_searched is false and loader,
    // text and list are all hidden.
    const bool noMatch = !m_loading && m_searched && m_rows.empty();
    m_noMatch->setVisible(noMatch);
    m_list->setVisible(!m_loading && !m_rows.empty());
    if (noMatch && AppLocalizations::of(this))
        m_noMatch->setText(l10n::supportPickerNoMatch(this));
}

QSize SearchPickerSheet::sizeHint() const
{
    // Room for a few rows from the start, so the sheet keeps its height as answers come.
    const int rows = PickerRowDelegate::rowHeight(textScale()) * kPickerVisibleRows;
    // The 8 is the layout's spacing between the field and the list.
    return {360, m_field->sizeHint().height() + 8 + rows};
}

void SearchPickerSheet::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    // Qt sends ParentChange when this widget itself is given a new parent, as happens when the
    // sheet takes it as its body. appearanceChanged and showEvent send the same event by hand to
    // reuse this branch.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        const TextStyle style = mdRegular(theme().textTertiary);
        m_noMatch->setFont(style.font(textScale()));
        QPalette palette = m_noMatch->palette();
        palette.setColor(QPalette::WindowText, style.color);
        m_noMatch->setPalette(palette);
        if (AppLocalizations::of(this))
            m_noMatch->setText(l10n::supportPickerNoMatch(this));
    }
}

void SearchPickerSheet::appearanceChanged()
{
    QEvent restyle(QEvent::ParentChange);
    changeEvent(&restyle);
    // The rows' height follows the text scale.
    m_list->doItemsLayout();
    KitWidget::appearanceChanged();
}

void SearchPickerSheet::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // A move of an ancestor brings no ParentChange here, so the label is styled again whenever the
    // widget is shown.
    QEvent restyle(QEvent::ParentChange);
    changeEvent(&restyle);
}

QCoro::Task<void> openSearchPickerSheet(QWidget *context, QString hint,
                                        std::shared_ptr<SearchPickerSource> source)
{
    auto *content = new SearchPickerSheet(std::move(hint), std::move(source));
    VornaSheet *sheet = VornaSheet::open(context, content);
    // Focus goes to the field after open, because opening gives the focus to the sheet itself.
    content->field()->setFocus();
    // Also ends when the sheet goes away with its window: its caller then gets nothing.
    VornaSheetClosing closing(sheet);
    co_await std::move(closing);
}

}  // namespace vorna
