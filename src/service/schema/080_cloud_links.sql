-- A user's link to a cloud store. Without a row, or once it has lapsed, the store asks him to grant access again.
CREATE TABLE cloud_links (
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    store TEXT NOT NULL CHECK (store IN ('dropbox', 'box')),
    -- When the grant lapses; 0 is never.
    expires INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, store)
) WITHOUT ROWID;
