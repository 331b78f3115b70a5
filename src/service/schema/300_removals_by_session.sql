-- A removed calendar record's place is read only when the client that removed it relays the removal to the others,
-- which it does at the end of the removal, through the channel of the session that called it. So the place is kept
-- for as long as that session lasts, and goes with it, however it ends; the time of the removal, which nothing read,
-- is no longer kept. Rows from before cannot name their session: the start of the service that runs this has ended
-- every channel that could relay them, and with it each client's removals in progress.
DROP TABLE calendar_removals;
CREATE TABLE calendar_removals (
    id INTEGER PRIMARY KEY,
    place_id INTEGER NOT NULL,
    session_id INTEGER NOT NULL
);
CREATE INDEX calendar_removals_by_session ON calendar_removals (session_id);
CREATE TRIGGER calendar_removals_end_with_their_session AFTER DELETE ON sessions BEGIN
    DELETE FROM calendar_removals WHERE session_id = OLD.id;
END;
