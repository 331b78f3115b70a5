-- A session ends at this time however often it is used. Those opened before it was kept end as long after their
-- last use as a new one does after its opening.
ALTER TABLE sessions ADD COLUMN ends_at INTEGER NOT NULL DEFAULT 0;
UPDATE sessions SET ends_at = last_used + 90 * 86400000;
