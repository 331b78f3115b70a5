-- Removing items deletes what hangs on them table by table, one statement for the whole set (`removeItems`). SQLite
-- runs a cascade's program once for every row deleted and every table that refers to it, whether or not it finds
-- anything, which cost a list of 10,000 files more than the rest of its removal. The keys that refer to items, and
-- to files, therefore take no action of their own and still forbid a row that outlives its item.
-- Only the text of the constraints changes, not what is stored, so the definitions are edited in place.
PRAGMA writable_schema = ON;
UPDATE sqlite_schema
SET sql = replace(replace(sql, 'REFERENCES items ON DELETE CASCADE', 'REFERENCES items'),
                  'REFERENCES tasks ON DELETE CASCADE', 'REFERENCES tasks')
WHERE type = 'table';

-- A group that goes with its account looks up its members and invitations rather than reading both tables.
CREATE INDEX members_by_group ON members (group_id);
CREATE INDEX invitations_by_group ON invitations (group_id);

-- The indexes above have moved the schema's version, so that other connections read it again; this one does now.
PRAGMA writable_schema = RESET;
