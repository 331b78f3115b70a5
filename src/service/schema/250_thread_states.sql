-- Each version's threads have a state of their own, so that a comment on one file leaves the threads of every other as
-- they were shared. A trigger cannot walk up from a reply to its version, so each comment names its version; it is not
-- a key, so that removing items checks nothing more.
ALTER TABLE comments ADD COLUMN version_id INTEGER;

-- The comments that there are: each on a version, or replying to a comment, at any depth.
WITH RECURSIVE placed(id, version_id) AS (
    SELECT items.id, items.parent_id FROM items JOIN items AS above ON above.id = items.parent_id
    WHERE items.kind = 'comment' AND above.kind <> 'comment'
    UNION
    SELECT items.id, placed.version_id FROM items JOIN placed ON items.parent_id = placed.id
    WHERE items.kind = 'comment')
UPDATE comments SET version_id = placed.version_id FROM placed WHERE placed.id = comments.id;

-- Moved on by every change of a comment of the version, in the same transaction, and never back: a version without a
-- row is at 0, and each trigger makes its row before moving it on. A version's row goes with it (`removeItems`). The shared state of the threads (`record_states`) still moves with their authors.
CREATE TABLE thread_states (
    version_id INTEGER PRIMARY KEY,
    state INTEGER NOT NULL
);

DROP TRIGGER comments_added_to_threads;
DROP TRIGGER comments_changed_in_threads;
DROP TRIGGER comments_removed_from_threads;
DROP TRIGGER comment_frames_changed_in_threads;

-- A comment shows once its row of `comments` is there, and goes with it: the item's row comes before it and goes after.
CREATE TRIGGER comments_added_to_threads AFTER INSERT ON comments WHEN new.version_id IS NOT NULL BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state) VALUES (new.version_id, 0);
    UPDATE thread_states SET state = state + 1 WHERE version_id = new.version_id;
END;
CREATE TRIGGER comments_removed_from_threads AFTER DELETE ON comments WHEN old.version_id IS NOT NULL BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state) VALUES (old.version_id, 0);
    UPDATE thread_states SET state = state + 1 WHERE version_id = old.version_id;
END;
CREATE TRIGGER comment_frames_changed_in_threads AFTER UPDATE ON comments BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM (SELECT old.version_id AS version_id UNION SELECT new.version_id) WHERE version_id NOT NULL;
    UPDATE thread_states SET state = state + 1 WHERE version_id IN (old.version_id, new.version_id);
END;
CREATE TRIGGER comments_changed_in_threads AFTER UPDATE OF name, created, creator_id ON items WHEN new.kind = 'comment'
BEGIN
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM comments WHERE id = new.id AND version_id NOT NULL;
    UPDATE thread_states SET state = state + 1 WHERE version_id = (SELECT version_id FROM comments WHERE id = new.id);
END;
-- The service never moves a comment nor changes an item's kind, and a comment's version would not follow it: should
-- anything do so, every thread is built again. The version's state moves too, which tells the writer's connection that
-- it has changed a thread (`Database::rowChanges`).
CREATE TRIGGER comments_moved_in_threads AFTER UPDATE OF id, kind, parent_id ON items
WHEN old.kind = 'comment' OR new.kind = 'comment' BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
    INSERT OR IGNORE INTO thread_states (version_id, state)
    SELECT version_id, 0 FROM comments WHERE id IN (old.id, new.id) AND version_id NOT NULL;
    UPDATE thread_states SET state = state + 1
    WHERE version_id IN (SELECT version_id FROM comments WHERE id IN (old.id, new.id));
END;
