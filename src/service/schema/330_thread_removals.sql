-- A version's removals of comments, and its changes of comments in place (a new text, frame or author, a comment moved
-- away), counted apart from its state, as a board's removals of strokes are: a comment only added leaves the count as
-- it was, so that threads built before it grow by the comments after them rather than being read again whole.
ALTER TABLE thread_states ADD COLUMN removed INTEGER NOT NULL DEFAULT 0;
-- The comments added to a version since its threads were built, at any depth, found by their range of ids whatever
-- else the store has gained since.
CREATE INDEX comments_by_version ON comments (version_id);

DROP TRIGGER comments_removed_from_threads;
DROP TRIGGER comment_frames_changed_in_threads;
DROP TRIGGER comments_changed_in_threads;
DROP TRIGGER comments_moved_in_threads;
CREATE TRIGGER comments_removed_from_threads AFTER DELETE ON comments WHEN old.version_id IS NOT NULL BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state) VALUES (old.version_id, 0);
    UPDATE thread_states SET state = state + 1, removed = removed + 1 WHERE version_id = old.version_id;
END;
CREATE TRIGGER comment_frames_changed_in_threads AFTER UPDATE ON comments BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM (SELECT old.version_id AS version_id UNION SELECT new.version_id) WHERE version_id NOT NULL;
    UPDATE thread_states SET state = state + 1, removed = removed + 1 WHERE version_id IN (old.version_id, new.version_id);
END;
CREATE TRIGGER comments_changed_in_threads AFTER UPDATE OF name, created, creator_id ON items WHEN new.kind = 'comment'
BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM comments WHERE id = new.id AND version_id NOT NULL;
    UPDATE thread_states SET state = state + 1, removed = removed + 1
    WHERE version_id = (SELECT version_id FROM comments WHERE id = new.id);
END;
CREATE TRIGGER comments_moved_in_threads AFTER UPDATE OF id, kind, parent_id ON items
WHEN old.kind = 'comment' OR new.kind = 'comment' BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM comments WHERE id IN (old.id, new.id) AND version_id NOT NULL;
    UPDATE thread_states SET state = state + 1, removed = removed + 1
    WHERE version_id IN (SELECT version_id FROM comments WHERE id IN (old.id, new.id));
END;
