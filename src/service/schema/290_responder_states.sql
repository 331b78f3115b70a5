-- A file's participants show each one's id, name and colour, and are built once for the calls that read the same
-- state of them, as threads are: their number is that of users' records (`record_states`), which those columns of
-- users move on, and each file has a state of its own, which a change of its participants moves on, so that a new
-- participant of one file leaves those of every other as they were shared. A file without a row is at 0; each trigger
-- makes the row before moving it on, and a file's row goes with it (`removeItems`).
CREATE TABLE responder_states (
    task_id INTEGER PRIMARY KEY,
    state INTEGER NOT NULL
);

CREATE TRIGGER responders_added AFTER INSERT ON responders BEGIN
    INSERT OR IGNORE INTO responder_states (task_id, state) VALUES (new.task_id, 0);
    UPDATE responder_states SET state = state + 1 WHERE task_id = new.task_id;
END;
CREATE TRIGGER responders_removed AFTER DELETE ON responders BEGIN
    INSERT OR IGNORE INTO responder_states (task_id, state) VALUES (old.task_id, 0);
    UPDATE responder_states SET state = state + 1 WHERE task_id = old.task_id;
END;
CREATE TRIGGER responders_changed AFTER UPDATE ON responders BEGIN
    INSERT OR IGNORE INTO responder_states (task_id, state) VALUES (old.task_id, 0), (new.task_id, 0);
    UPDATE responder_states SET state = state + 1 WHERE task_id IN (old.task_id, new.task_id);
END;
