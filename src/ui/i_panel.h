#pragma once
// Anything that can be opened (told who manages it, may be nobody) and closed again.
class IPanelManager;

class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Open(IPanelManager* panelManager) = 0;
    virtual void Close() = 0;
};
