#pragma once

#include "model/data_type.h"
#include "model/selection.h"
#include "ui/core/container.h"

#include <array>

namespace qb {

class AddForms;
class LevelRenamer;
class LevelStack;
struct AMFResult;

/// Which places the navigator lists: those that hold files, or those that are calendars.
enum class NavigatorType { FILE, CALENDAR };

/// The navigator: four levels of places, which hold the current place for the whole application.
///
/// Every change of place runs one cascade. The levels below are cleared, the next one is filled, the place is saved,
/// a `DataMenuEvent` goes out on the bus, the module manager gets the place, and the item counts as seen.
/// A level is named by its `DataType`: `ACCOUNT`, `COMPANY`, `PROJECT` or `TASK`.
class DataMenu : public Container {
public:
    static constexpr NavigatorType TYPE_FILE = NavigatorType::FILE;
    static constexpr NavigatorType TYPE_CALENDAR = NavigatorType::CALENDAR;
    /// On the navigator, at the end of a switch of `type`.
    static constexpr EventName<NavigatorType> TYPE_CHANGED{"navigatorTypeChanged"};
    /// On the navigator, as it asks for the selected file's record, and once the answer to the last it asked has been
    /// shown or has failed: what the channel brings between the two may be newer than the record.
    static constexpr EventName<> TASK_ASKED{"taskAsked"};
    static constexpr EventName<> TASK_ANSWERED{"taskAnswered"};

    explicit DataMenu(Accounts items);

    /// The workplace's navigator; empty between sessions.
    static Ref<DataMenu> current();

    /// While set, a change on that level is neither announced nor handed to the module manager.
    bool notDispatchChangeAccount = false;
    bool notDispatchChangeCompany = false;
    bool notDispatchChangeProject = false;
    bool notDispatchChangeTask = false;

    Selection selection() const;
    Ref<Account> selectedAccount() const;
    Ref<Company> selectedCompany() const;
    Ref<Project> selectedProject() const;
    Ref<Task> selectedTask() const;
    Ref<Place> currentTarget() const { return selection().currentTarget(); }

    /// Runs the level's cascade, also for the item that is selected already. An item without a row counts as none.
    void setSelectedAccount(const Ref<Account>& account);
    void setSelectedCompany(const Ref<Company>& company);
    void setSelectedProject(const Ref<Project>& project);
    /// Does nothing for the file that is selected already.
    void setSelectedTask(const Ref<Task>& task);
    /// Selects an account, workspace, project or file on its own level, as the matching setter above does.
    void setSelectedPlace(const Ref<Place>& place);
    /// Selects an account, workspace, project or file together with its parents. Anything else clears the selection.
    void setSelect(const Ref<Place>& target, bool silent = false);
    void goLevelUpHandler();

    NavigatorType type() const { return _type; }
    void setType(NavigatorType type);

    /// The caller decides that the item belongs in that level.
    void addItem(DataType type, const Ref<Place>& item, bool blink = false, bool select = false);
    /// Removes the row alone. The removal of the selected file is not announced.
    void removeItem(DataType type, const Ref<Place>& item);
    bool hasItem(DataType type, const Ref<Place>& item) const;
    /// Takes an account, workspace, project or file that the service has deleted out of the whole client.
    void removeData(const Ref<Place>& item);
    void removeData(const Tasks& files);
    void sortTasks();

    /// Refills the workspace or the project level at once, which silently drops its selection.
    void changeTabCompanyContent();
    void changeTabProjectsContent();
    /// Lists the current navigator's workspaces anew, and selects the same workspace and project again.
    static void updateMenu();
    /// The same, with the project level refilled as well: for a place that has just become a calendar or a file place.
    static void refreshLevels();

    /// Fetches the selected file again and reopens its page.
    void refreshTask();
    /// Acts as if the selected file had just been picked.
    void announceUpdates();

    void saveStateToSO() const;
    /// Selects the saved place, or the default one of a first start.
    void selectFromSO();
    void close();

    /// The accordion of the levels.
    LevelStack& levels() const;

protected:
    void build() override;
    void draw() override;

private:
    static constexpr std::size_t LEVEL_COUNT = 4;

    bool& isSuppressed(std::size_t level);
    bool suits(const Place& item) const;

    void select(std::size_t level, const Ref<Place>& item);
    void clearSilently(std::size_t level);
    /// Selects again the workspace and project of a selection taken before the levels were refilled.
    void reselect(const Selection& before);
    void cascade(std::size_t level);
    void adopt(std::size_t level, const Ref<Place>& item);
    void announce(std::size_t level);
    void onLevelNamesChanged();

    void scheduleRefill(std::size_t level);
    void refill(std::size_t level);
    void runPendingRefill(std::size_t level);

    void onTaskFetched(const Ref<Task>& task, const AMFResult& answer);

    void reselect(const Ref<Company>& company, const Ref<Project>& project);
    void jumpToContact(const Ref<User>& user);
    void onTaskAdded(const Ref<Task>& task);
    void onTaskRemoved(const Ref<Task>& task);

    Accounts _accounts;
    Ref<LevelStack> _levels;
    Ref<AddForms> _forms;
    Ref<LevelRenamer> _renamer;

    std::array<Ref<Place>, LEVEL_COUNT> _selected;
    std::array<bool, LEVEL_COUNT> _refillPending{};
    NavigatorType _type = TYPE_FILE;
    /// The calendar-only project that was selected when the calendar view was left.
    Weak<Project> _lastCalendarProject;
    /// Counts the records of the selected file asked, so that only the answer to the last one is told.
    int _taskTurn = 0;
};

} // namespace qb
