-- A number for each kind of record that calls share, moved on by every change of a row that such a record shows, in
-- the same transaction: a snapshot's number tells which records were built from what it holds.
CREATE TABLE record_states (
    name TEXT PRIMARY KEY,
    state INTEGER NOT NULL
) WITHOUT ROWID;
INSERT INTO record_states (name, state) VALUES ('users', 0), ('threads', 0);

-- Users' records as others see them.
CREATE TRIGGER users_added_to_records AFTER INSERT ON users BEGIN
    UPDATE record_states SET state = state + 1 WHERE name IN ('users', 'threads');
END;
CREATE TRIGGER users_removed_from_records AFTER DELETE ON users BEGIN
    UPDATE record_states SET state = state + 1 WHERE name IN ('users', 'threads');
END;
CREATE TRIGGER users_changed_in_records
AFTER UPDATE OF id, name, first_name, last_name, email, color, created, is_invited, userpic, phone_mobile, phone_work,
    phone_home ON users BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'users';
END;

-- Threads of comments, with their authors' names and colours. A thread holds comments alone, and a comment's row of
-- `comments` comes and goes with its item.
CREATE TRIGGER authors_changed_in_threads AFTER UPDATE OF id, name, color ON users BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
END;
CREATE TRIGGER comments_added_to_threads AFTER INSERT ON items WHEN new.kind = 'comment' BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
END;
CREATE TRIGGER comments_changed_in_threads AFTER UPDATE ON items WHEN old.kind = 'comment' OR new.kind = 'comment'
BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
END;
CREATE TRIGGER comments_removed_from_threads AFTER DELETE ON items WHEN old.kind = 'comment' BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
END;
CREATE TRIGGER comment_frames_changed_in_threads AFTER UPDATE ON comments BEGIN
    UPDATE record_states SET state = state + 1 WHERE name = 'threads';
END;
