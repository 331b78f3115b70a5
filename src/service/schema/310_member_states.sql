-- The members of a fetched place are built once for the calls that read the same state of them: their records go with
-- the number of users' records (`record_states`), and each place has a state of its own, which every change of its
-- members moves on (one joining, leaving, or changing his role, group or anything else of his row), so that a change
-- in one place leaves the members of every other as they were shared. A place without a row is at 0; each trigger
-- makes the row before moving it on, and a place's row goes with it (`removeItems`).
CREATE TABLE member_states (
    place_id INTEGER PRIMARY KEY,
    state INTEGER NOT NULL
);

CREATE TRIGGER members_added AFTER INSERT ON members BEGIN
    INSERT OR IGNORE INTO member_states (place_id, state) VALUES (new.place_id, 0);
    UPDATE member_states SET state = state + 1 WHERE place_id = new.place_id;
END;
CREATE TRIGGER members_removed AFTER DELETE ON members BEGIN
    INSERT OR IGNORE INTO member_states (place_id, state) VALUES (old.place_id, 0);
    UPDATE member_states SET state = state + 1 WHERE place_id = old.place_id;
END;
CREATE TRIGGER members_changed AFTER UPDATE ON members BEGIN
    INSERT OR IGNORE INTO member_states (place_id, state) VALUES (old.place_id, 0), (new.place_id, 0);
    UPDATE member_states SET state = state + 1 WHERE place_id IN (old.place_id, new.place_id);
END;
