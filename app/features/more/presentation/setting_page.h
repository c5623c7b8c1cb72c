#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include "core/bloc/subscription.h"
#include "core/navigation/shell_hooks.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace vorna {

class SearchField;
class VornaGroupedTile;

// The More tab: a search over the catalogue's labels and group titles, one card per group
// the role sees (the layout from the cached configuration, then from the server's), and the
// version label, whose seven taps open the developer page.
class SettingPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBottomPadding = 86;

    explicit SettingPage(QWidget *parent);

    SearchField *searchField() const { return m_search; }
    // The groups on screen, as built for the current role and layout.
    const std::vector<MoreGroupSpec> &groups() const { return m_groups; }
    // The query the cards show: the search text trimmed and lower-cased.
    const QString &query() const { return m_query; }
    // Shows query as if typed and settled.
    void search(const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> fetchLayout();
    // The groups again (role, layout or language changed), then the cards.
    void rebuild();
    // Shows the group cards, or the results' rows that match the query: built once per
    // rebuild, a keystroke only shows and hides them.
    void showQuery();
    // The card of a group; tileRows, when given, receives the tiles' rows in order.
    QWidget *groupCard(const MoreGroupSpec &group, bool withBusinessDetails,
                       std::vector<VornaGroupedTile *> *tileRows = nullptr);

    // A row of the results' card and what the query is looked for in.
    struct ResultRow
    {
        VornaGroupedTile *row = nullptr;
        QString groupTitle;
        QString label;
    };

    QVBoxLayout *m_column = nullptr;
    SearchField *m_search = nullptr;
    QWidget *m_cards = nullptr;
    QWidget *m_groupCards = nullptr;
    QWidget *m_results = nullptr;
    QWidget *m_noResults = nullptr;
    std::vector<ResultRow> m_resultRows;
    QString m_query;
    MoreTileLayout m_layout;
    std::vector<MoreGroupSpec> m_groups;
    Subscription m_identity;
};

}  // namespace vorna
