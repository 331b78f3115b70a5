-- Every call looks its session up by the cookie: the index holds all that the lookup reads, so that it is one descent
-- of one tree instead of the cookie's index and then the table.
CREATE INDEX sessions_by_cookie ON sessions (cookie_digest, user_id, last_used, ends_at);
