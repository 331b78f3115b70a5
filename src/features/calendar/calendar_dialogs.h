#pragma once

// The calendar's dialogs, for the other pages that open them on calendar records: the event dialog, and the card that
// shows an item with Edit and Delete.
#include "features/calendar/editing/calendar_task_edit_window.h"
#include "features/calendar/editing/calendar_task_pre_edit_window.h"
