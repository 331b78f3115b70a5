-- A board is the item that is drawn on: a media, whose frames are numbers, or a calendar record, whose frames are
-- period keys. Ids give the order of arrival.

CREATE TABLE strokes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    board_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    frame TEXT NOT NULL,
    creator_id INTEGER NOT NULL REFERENCES users,
    text TEXT NOT NULL
);
CREATE INDEX strokes_by_board ON strokes (board_id);

CREATE TABLE notes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    board_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    frame TEXT NOT NULL,
    creator_id INTEGER NOT NULL REFERENCES users,
    created INTEGER NOT NULL,
    name TEXT NOT NULL,
    color INTEGER NOT NULL,
    font_size REAL NOT NULL,
    x REAL NOT NULL,
    y REAL NOT NULL,
    width REAL NOT NULL,
    height REAL NOT NULL
);
CREATE INDEX notes_by_board ON notes (board_id);

CREATE TABLE arrows (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    board_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    frame TEXT NOT NULL,
    creator_id INTEGER NOT NULL REFERENCES users,
    created INTEGER NOT NULL,
    x1 REAL NOT NULL,
    y1 REAL NOT NULL,
    x2 REAL NOT NULL,
    y2 REAL NOT NULL
);
CREATE INDEX arrows_by_board ON arrows (board_id);
