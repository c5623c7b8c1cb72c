#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusFilterChip;
class FaqCubit;
class FaqTile;
class FaqTutorialCard;
class KeyedEmptyData;
class ReadStateView;
class SearchField;
struct FaqState;

// Help & FAQ: the search over the questions, the category chips, the tutorials' carousel and
// the questions, each opening its answer. Reloads when the connection comes back.
class FaqPage final : public QWidget
{
    Q_OBJECT

public:
    explicit FaqPage(std::unique_ptr<FaqCubit> cubit, QWidget *parent = nullptr);
    ~FaqPage() override;

    FaqCubit &cubit() const { return *m_cubit; }
    SearchField *searchField() const { return m_search; }
    ReadStateView *readState() const { return m_view; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    const std::vector<CusFilterChip *> &chips() const { return m_chips; }
    const std::vector<FaqTile *> &tiles() const { return m_tiles; }
    const std::vector<FaqTutorialCard *> &tutorials() const { return m_tutorials; }
    // Shown when no question is visible; null otherwise.
    KeyedEmptyData *emptyView() const { return m_emptyView; }

private:
    QString languageCode() const;
    QCoro::Task<void> openVideo(QString url);
    void show();
    void rebuild(const FaqState &state, bool placeholder);
    void reloadKeepingQuery(bool fresh);

    std::unique_ptr<FaqCubit> m_cubit;
    SearchField *m_search;
    QWidget *m_content;
    QVBoxLayout *m_column;
    ReadStateView *m_view;
    ConnectivityWrapper *m_connectivity;
    std::vector<QWidget *> m_built;
    std::vector<CusFilterChip *> m_chips;
    std::vector<FaqTile *> m_tiles;
    std::vector<FaqTutorialCard *> m_tutorials;
    KeyedEmptyData *m_emptyView = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
