#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListView;
class QStandardItemModel;

namespace vorna {

class IgnitingFlame;
class SearchField;

// What a search picker shows of one result, and how picking it is recorded.
struct SearchPickerRow final
{
    QString title;
    QString subtitle;
    std::function<void()> pick;
};

// The screen's search behind a picker, without its item type.
class SearchPickerSource
{
public:
    virtual ~SearchPickerSource() = default;
    // The rows for query; may throw.
    virtual QCoro::Task<std::vector<SearchPickerRow>> find(QString query) = 0;
};

// The body of the search picker sheet: a search field over the answer to the latest query.
// Only the latest query's answer is shown: an older answer that arrives later is dropped.
class SearchPickerSheet final : public KitWidget
{
    Q_OBJECT

public:
    SearchPickerSheet(QString hint, std::shared_ptr<SearchPickerSource> source,
                      QWidget *parent = nullptr);

    SearchField *field() const { return m_field; }
    QListView *resultsView() const { return m_list; }
    bool isLoading() const { return m_loading; }
    bool showsNoMatch() const;
    int resultCount() const { return int(m_rows.size()); }
    QString resultTitle(int row) const;
    // Picks a result as a tap on its row does, and closes the sheet.
    void pickRow(int row);

    QSize sizeHint() const override;

signals:
    void picked();

protected:
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> runSearch(QString query);
    void sync();

    std::shared_ptr<SearchPickerSource> m_source;
    SearchField *m_field = nullptr;
    IgnitingFlame *m_loader = nullptr;
    QLabel *m_noMatch = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    std::vector<SearchPickerRow> m_rows;
    bool m_loading = false;
    bool m_searched = false;
    int m_requests = 0;
};

// Opens a picker in a sheet over context's window and completes when the sheet closes.
QCoro::Task<void> openSearchPickerSheet(QWidget *context, QString hint,
                                        std::shared_ptr<SearchPickerSource> source);

template <typename T> struct SearchPickerArgs
{
    QString hint{};
    // A plain lambda returning a task (not a coroutine lambda).
    std::function<QCoro::Task<QList<T>>(QString)> search{};
    std::function<QString(const T &)> title{};
    std::function<QString(const T &)> subtitle{};
};

namespace detail {

template <typename T>
class SearchPickerSourceOf final : public SearchPickerSource,
                                   public std::enable_shared_from_this<SearchPickerSourceOf<T>>
{
public:
    SearchPickerSourceOf(SearchPickerArgs<T> args, std::shared_ptr<std::optional<T>> picked)
        : m_args(std::move(args))
        , m_picked(std::move(picked))
    {}

    QCoro::Task<std::vector<SearchPickerRow>> find(QString query) override
    {
        // Keeps the search and its captures alive while the answer is awaited.
        const auto self = this->shared_from_this();
        auto task = m_args.search(query);
        const QList<T> items = co_await task;
        std::vector<SearchPickerRow> rows;
        rows.reserve(size_t(items.size()));
        for (const T &item : items) {
            rows.push_back({self->m_args.title(item), self->m_args.subtitle(item),
                            [picked = self->m_picked, item] { *picked = item; }});
        }
        co_return rows;
    }

private:
    SearchPickerArgs<T> m_args;
    std::shared_ptr<std::optional<T>> m_picked;
};

}  // namespace detail

// Lets the user search the server through args.search and pick one result in a sheet; the
// picked item, or nothing when the sheet is dismissed. A failing search shows no matches.
template <typename T>
QCoro::Task<std::optional<T>> showSearchPickerSheet(QWidget *context, SearchPickerArgs<T> args)
{
    auto picked = std::make_shared<std::optional<T>>();
    const QString hint = args.hint;
    auto source = std::make_shared<detail::SearchPickerSourceOf<T>>(std::move(args), picked);
    auto opened = openSearchPickerSheet(context, hint, std::move(source));
    co_await opened;
    const std::optional<T> result = *picked;
    co_return result;
}

}  // namespace vorna
