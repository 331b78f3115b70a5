#pragma once

#include "features/workplace/workplace.h"
#include "ui/core/container.h"

namespace qb {

class ColumnLayout;
class ConnectionSequence;
class ContentBlocker;
class HelpGuide;
class LoadingMessage;
class SessionUpkeep;
class WorkplaceHeader;
struct AMFResult;

/// The workplace of one session. It loads the user's data, connects, builds its screen, and takes all that down again.
class Application : public Container, public Workplace {
public:
    using RefusalHandler = Callback<const AMFResult&>;

    /// `onRefused` gets an answer that brought no user data.
    explicit Application(RefusalHandler onRefused);

    /// In any state: also while loading or connecting.
    void close();

    Ref<OperatingMenu> operatingMenu() const override { return _operatingMenu; }
    Ref<ModulesTabulator> tabulator() const override { return _tabulator; }
    Ref<LiveMessenger> liveMessenger() const override { return _liveMessenger; }
    bool showsMessenger() const override { return _showsMessenger; }
    Ref<TimeView> timeViewLocal() const override;
    void openContactUsers() override;

protected:
    void build() override;
    void draw() override;

private:
    void onUserData(const AMFResult& answer);
    void onConnected();
    void buildColumns();
    void buildPages();
    double headersEnd() const;
    void closeScreen();

    RefusalHandler _onRefused;
    Ref<ConnectionSequence> _connections;
    Ref<SessionUpkeep> _upkeep;

    Ref<LoadingMessage> _loading;
    Ref<DisplayObject> _errorDot;
    Ref<OperatingMenu> _operatingMenu;
    Ref<ModulesTabulator> _tabulator;
    Ref<LiveMessenger> _liveMessenger;
    bool _showsMessenger = false;
    Ref<ColumnLayout> _columns;
    Ref<WorkplaceHeader> _header;
    Ref<ContentBlocker> _contentBlocker;
    Ref<HelpGuide> _helpGuide;
};

} // namespace qb
