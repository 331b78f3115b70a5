-- Times are milliseconds since 1970 throughout the store.

CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    -- A mailed password works beside the old one until it is used or expires.
    mailed_password_hash TEXT,
    mailed_password_expires INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    color INTEGER NOT NULL,
    created INTEGER NOT NULL,
    -- Set from an invitation until the first sign-in.
    is_invited INTEGER NOT NULL DEFAULT 0,
    userpic TEXT,
    phone_mobile TEXT NOT NULL DEFAULT '',
    phone_work TEXT NOT NULL DEFAULT '',
    phone_home TEXT NOT NULL DEFAULT '',
    display_media_type TEXT NOT NULL DEFAULT '0',
    email_notifications_type TEXT NOT NULL DEFAULT '0',
    keyframes INTEGER NOT NULL DEFAULT 5,
    start_directory TEXT NOT NULL DEFAULT '',
    -- NULL while the user is online.
    last_online INTEGER DEFAULT 0,
    sealed_refresh_token TEXT
);

-- Only digests are kept, so a copy of the store opens no session.
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cookie_digest TEXT NOT NULL UNIQUE,
    channel_digest TEXT NOT NULL UNIQUE,
    -- NULL for a visitor who has not signed in.
    user_id INTEGER REFERENCES users ON DELETE CASCADE,
    last_used INTEGER NOT NULL,
    -- The address that an identity provider has vouched for in this session.
    proven_email TEXT COLLATE NOCASE,
    -- Of its latest channel connection.
    peer_identity TEXT
);

CREATE TABLE friends (
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    friend_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    PRIMARY KEY (user_id, friend_id)
) WITHOUT ROWID;
CREATE INDEX friends_by_friend ON friends (friend_id);
