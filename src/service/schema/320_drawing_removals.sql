-- A board's removals of strokes, a clear, an undo or a stroke moved away, counted apart from its state: a stroke
-- only added leaves the count as it was, so that drawings built before it grow by the strokes after them rather than
-- being read again whole.
ALTER TABLE drawing_states ADD COLUMN removed INTEGER NOT NULL DEFAULT 0;

DROP TRIGGER strokes_removed_from_drawings;
DROP TRIGGER strokes_changed_in_drawings;
CREATE TRIGGER strokes_removed_from_drawings AFTER DELETE ON strokes BEGIN
    INSERT OR IGNORE INTO drawing_states (board_id, state) VALUES (old.board_id, 0);
    UPDATE drawing_states SET state = state + 1, removed = removed + 1 WHERE board_id = old.board_id;
END;
CREATE TRIGGER strokes_changed_in_drawings AFTER UPDATE ON strokes BEGIN
    INSERT OR IGNORE INTO drawing_states (board_id, state) VALUES (old.board_id, 0), (new.board_id, 0);
    UPDATE drawing_states SET state = state + 1, removed = removed + 1 WHERE board_id IN (old.board_id, new.board_id);
END;
