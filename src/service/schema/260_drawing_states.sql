-- Each board's drawings have a state of their own, as each version's threads have (`thread_states`): a stroke on one
-- board leaves the drawings of every other as they were shared. A board without a row is at 0; each trigger makes the
-- row before moving it on, and a board's row goes with it (`removeItems`).
CREATE TABLE drawing_states (
    board_id INTEGER PRIMARY KEY,
    state INTEGER NOT NULL
);
INSERT INTO record_states (name, state) VALUES ('drawings', 0);

CREATE TRIGGER strokes_added_to_drawings AFTER INSERT ON strokes BEGIN
    INSERT OR IGNORE INTO drawing_states (board_id, state) VALUES (new.board_id, 0);
    UPDATE drawing_states SET state = state + 1 WHERE board_id = new.board_id;
END;
CREATE TRIGGER strokes_removed_from_drawings AFTER DELETE ON strokes BEGIN
    INSERT OR IGNORE INTO drawing_states (board_id, state) VALUES (old.board_id, 0);
    UPDATE drawing_states SET state = state + 1 WHERE board_id = old.board_id;
END;
CREATE TRIGGER strokes_changed_in_drawings AFTER UPDATE ON strokes BEGIN
    INSERT OR IGNORE INTO drawing_states (board_id, state) VALUES (old.board_id, 0), (new.board_id, 0);
    UPDATE drawing_states SET state = state + 1 WHERE board_id IN (old.board_id, new.board_id);
END;
