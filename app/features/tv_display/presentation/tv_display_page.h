#pragma once

#include "features/tv_display/presentation/tv_display_cubit.h"

#include "core/bloc/subscription.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class CusButton;
class CusTextForm;

// The dealer's TV display: link the shop's TV by the code it shows, see the linked TV and
// remove it. Without a dealer it says so and asks nothing.
class TvDisplayPage final : public QWidget
{
    Q_OBJECT

public:
    TvDisplayPage(QString dealerId, TvDisplayRepository repository, QWidget *parent = nullptr);
    ~TvDisplayPage() override;

    TvDisplayCubit *cubit() const { return m_cubit.get(); }
    CusTextForm *codeField() const { return m_code; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void show(const TvDisplayState &state);
    void announce(const TvDisplayState &previous, const TvDisplayState &state);
    QWidget *buildList(const TvDisplayState &state);
    QWidget *buildCard(const TvDisplayModel &display);
    void link();
    QCoro::Task<void> confirmRemove(TvDisplayModel display);

    std::unique_ptr<TvDisplayCubit> m_cubit;
    TvDisplayState m_shown;
    QVBoxLayout *m_slot = nullptr;
    QWidget *m_body = nullptr;
    // Made once and kept through every state, so that the typed code stays.
    QWidget *m_form = nullptr;
    CusTextForm *m_code = nullptr;
    CusButton *m_connect = nullptr;
    Subscription m_subscription;
};

}  // namespace vorna
