-- What an invitation grants waits here until the invited address is proved by the link mailed to it.
CREATE TABLE invitations (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    -- Only the digest of the mailed token is kept, so a copy of the store accepts no invitation.
    token_digest TEXT NOT NULL UNIQUE,
    -- The user who had the address when it was invited: made for it then, unless somebody had it already.
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    account_id INTEGER NOT NULL REFERENCES items ON DELETE CASCADE,
    -- The places are given in his name when the invitation is accepted, so only as far as he may give them then.
    inviter_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    group_id INTEGER REFERENCES user_groups ON DELETE SET NULL,
    -- The access list as the inviter sent it, an AMF3 value in Base64, and the role word he chose.
    access TEXT NOT NULL,
    role_word TEXT NOT NULL,
    expires INTEGER NOT NULL
);
CREATE INDEX invitations_by_user ON invitations (user_id);
