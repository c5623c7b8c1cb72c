#pragma once

#include "dot_loader.h"

namespace vorna {

// Dots on a half triangle, the loader of larger busy spots (size 30 in white).
class LoadingTriangle final : public DotLoader
{
public:
    LoadingTriangle(qreal size, ColorRole color, QWidget *parent = nullptr)
        : DotLoader(DotLoaderShape::halfTriangle, size, color, parent)
    {}
};

}  // namespace vorna
