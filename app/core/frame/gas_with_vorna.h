/*
 * Declares a picture-and-name widget whose three event overrides all lead to the private
 * refresh().
 */
#pragma once

#include <QWidget>

class QLabel;

namespace vorna {

class ImageBuilder;

// The product's picture with the product name under it.
class GasWithVorna final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *pictureAsset = "asset/img/vorna.svg";

    explicit GasWithVorna(QWidget *parent = nullptr);

    // Both accessors hand out children that this widget owns through Qt's parent link, so callers
    // must not delete them.
    ImageBuilder *picture() const { return m_picture; }
    QLabel *name() const { return m_name; }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    ImageBuilder *m_picture;
    QLabel *m_name;
};

}  // namespace vorna
