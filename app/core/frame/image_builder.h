#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QUrl;

namespace vorna {

// How an image fills its box.
enum class ImageFit { cover, contain, fill, scaleDown };

// A picture from the network (kept in the image disk cache) or from the asset bundle,
// decoded at its displayed size times the device pixel ratio, with a loading view and a
// fallback view.
class ImageBuilder final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString url{};    // empty: none
        QString asset{};  // a bundle image ("asset/img/vorna.png"); empty: none
        std::optional<qreal> width{};
        std::optional<qreal> height{};
        ImageFit fit = ImageFit::cover;
        std::optional<qreal> borderRadius{};
        // Shown when there is no image or it cannot be loaded; default a crossed-out picture.
        QWidget *errorWidget = nullptr;
        // Shown while a network image loads; default the flame loader.
        QWidget *placeholder = nullptr;
    };

    enum class Phase { loading, loaded, failed };

    explicit ImageBuilder(Args args, QWidget *parent = nullptr);
    ~ImageBuilder() override;

    Phase phase() const { return m_phase; }
    const QImage &image() const { return m_image; }
    // What is shown instead of the image while loading or after a failure.
    QWidget *placeholderView() const { return m_placeholder; }
    QWidget *fallbackView() const { return m_fallback; }

    // The decode size of one side: extent × ratio rounded, when the extent is positive and
    // finite and the product finite and below 100,000; else none.
    static std::optional<int> decodeExtent(std::optional<qreal> extent, qreal devicePixelRatio);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void loadNetwork();
    void fetch(const QUrl &url);
    void decode(QIODevice &device, const QString &format = {});
    void fail();
    void setPhase(Phase phase);
    QSize decodeSize(const QSize &original) const;

    Args m_args;
    Phase m_phase = Phase::loading;
    QImage m_image;
    QWidget *m_placeholder = nullptr;
    QWidget *m_fallback = nullptr;
    // The fetch under way; deleting it abandons it.
    QPointer<QObject> m_fetch;
};

}  // namespace vorna
