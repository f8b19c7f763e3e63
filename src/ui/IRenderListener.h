#pragma once
// How something drawn into a translucent window asks the window to redraw.

class IRenderListener {
public:
    virtual ~IRenderListener() = default;
    virtual void OnRenderRequest() = 0;
};
