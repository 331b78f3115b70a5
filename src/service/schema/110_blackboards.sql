-- The strokes of the blackboards: one board for each pair of users, whatever their order, and one for each
-- conference. Ids give the order of arrival.

CREATE TABLE blackboard_strokes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    board TEXT NOT NULL,
    creator_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    text TEXT NOT NULL
);
CREATE INDEX blackboard_strokes_by_board ON blackboard_strokes (board);
