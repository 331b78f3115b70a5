-- Removing an item looks for the invitations to it through their foreign key; without this each removal read them all.
CREATE INDEX invitations_by_account ON invitations (account_id);
