#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "vorna_refresh_indicator.h"

#include <QPointer>

#include <functional>
#include <optional>

class QStackedLayout;

namespace vorna {

class SkeletonLoader;
class VornaStateCard;

// The body of a page or tab that reads data. Without an error it shows child, drawn as
// placeholder bones while loading and wrapped in pull to refresh when onRefresh is given;
// with an error it shows an error card with the text and a Retry button instead, filling
// the height it is given (at its natural height inside a scrolling column).
class ReadStateView final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        bool loading = false;
        std::optional<QString> error{};  // present: the read failed; the text to show
        std::function<void()> onRetry{};
        QWidget *child = nullptr;  // the view takes ownership
        VornaIcon errorIcon{};     // in place of the error card's own
        VornaRefreshIndicator::Refresh onRefresh{};
        // The shimmer, the badge and the card's icon stand still; absent: as the provided
        // media settings say.
        std::optional<bool> reducedMotion{};
    };

    explicit ReadStateView(Args args, QWidget *parent = nullptr);

    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }

    QWidget *child() const { return m_child; }
    // Null without onRefresh.
    VornaRefreshIndicator *refreshIndicator() const { return m_refresh; }
    SkeletonLoader *skeleton() const { return m_skeleton; }
    // The error card on screen, or null.
    VornaStateCard *errorCard() const;
    bool showsSkeleton() const;

protected:
    void appearanceChanged() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void passLook();
    void sync();
    void buildErrorPage();

    std::function<void()> m_onRetry;
    VornaIcon m_errorIcon;
    bool m_loading = false;
    bool m_errorBuiltUnplaced = false;
    std::optional<QString> m_error;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_contentPage = nullptr;
    QWidget *m_child = nullptr;
    VornaRefreshIndicator *m_refresh = nullptr;
    SkeletonLoader *m_skeleton = nullptr;
    QWidget *m_errorPage = nullptr;
    QPointer<VornaStateCard> m_card;
};

}  // namespace vorna
